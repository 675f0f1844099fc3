/*
 * A dialog for placing a ventilation unit, built over CTVentilationDialog: name rows, a model
 * chooser, an options button and a room-choice row, with OK and Cancel buttons from the shared
 * placement helpers. Each user choice goes to the logic first, and ShowMarking then reads back the
 * model's marking, its hint and whether options are available. When the logic refuses an action,
 * FocusRefusal moves focus to the control it names. done closes the logic before the dialog
 * closes, whether it ends by accept or reject.
 */
#include "ui/VentilationDialogWindow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/MessageBoxDialog.h"
#include "ui/OptionDialogWindow.h"
#include "ui/PlacementDialogParts.h"
#include "ui/QtText.h"
#include "ui/RoomChoiceButton.h"

TDlgQsAEXPlacement::TDlgQsAEXPlacement(std::unique_ptr<CTVentilationDialog> logic, QWidget* parent)
    : QDialog(parent), logic_(std::move(logic)) {
  setObjectName(QStringLiteral("TDlgQsAEXPlacement"));
  setFont(DialogFont());
  setWindowTitle(FromProgramText(logic_->WindowCaption()));
  model_ = new QComboBox;
  model_->setObjectName(QStringLiteral("Cmb_Model"));
  model_->setMinimumContentsLength(16);
  modelLabel_ = new QLabel(UiString(TTextId::kModel));
  modelLabel_->setObjectName(QStringLiteral("Lbl_Model"));
  options_ = new QPushButton(UiString(TTextId::kSelectOptions));
  options_->setObjectName(QStringLiteral("Btn_SelOptions"));

  auto* form = new QFormLayout;
  name_ = AddPlacementNameRows(*form, *logic_);
  form->addRow(modelLabel_, model_);
  form->addRow(QString(), options_);
  rooms_ = AddRoomChoiceRow(*form, logic_->Rooms(), logic_->ReadOnly());

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addStretch();
  layout->addLayout(MakeDialogButtons(*this, *logic_, logic_->OkCaption(), logic_->OkHint(),
                                      logic_->CancelCaption(), [this] { Ok(); }));

  connect(model_, &QComboBox::activated, this, [this](int index) {
    logic_->ChooseModel(index);
    ShowMarking();
  });
  connect(options_, &QPushButton::clicked, this, [this] {
    // The typed name reaches the logic before the options dialog opens, so the options edit works
    // with that name.
    logic_->SetName(ToProgramText(name_->text()));
    if (!logic_->EditPlacementOptions(MakeOptionDialog(this))) FocusRefusal();
  });
  // The models are filled before ShowMarking, which marks and sets a tooltip on the filled
  // chooser.
  FillModels();
  ShowMarking();
  setMinimumWidth(kPlacementDialogMinWidth);
  adjustSize();
}

TDlgQsAEXPlacement::~TDlgQsAEXPlacement() = default;

void TDlgQsAEXPlacement::FillModels() {
  model_->clear();
  for (const auto& item : logic_->Models()) model_->addItem(FromProgramText(item.text));
  // The current model is whichever one the logic holds as selected.
  model_->setCurrentIndex(logic_->SelectedModel());
}

void TDlgQsAEXPlacement::ShowMarking() {
  MarkControl(*model_, modelLabel_, logic_->IsModelMarked());
  model_->setToolTip(FromProgramText(logic_->ModelHint()));
  options_->setEnabled(logic_->OptionsEnabled());
}

void TDlgQsAEXPlacement::FocusRefusal() {
  switch (logic_->FocusedControl()) {
    case CTVentilationDialog::Control::kName:
      name_->setFocus();
      break;
    case CTVentilationDialog::Control::kModel:
      model_->setFocus();
      break;
    case CTVentilationDialog::Control::kNone:
      break;
  }
}

void TDlgQsAEXPlacement::Ok() {
  // The last callback sets the chooser back to the logic's selected model and refreshes the
  // room-choice row.
  AcceptPlacementDialog<CTVentilationDialog, Cls_QsAEXPlacement>(
      *this, *logic_, *name_, onAdded, [this] { FocusRefusal(); },
      [this] {
        model_->setCurrentIndex(logic_->SelectedModel());
        rooms_->Refresh();
      });
}

void TDlgQsAEXPlacement::done(int result) {
  // Because done handles accept and reject alike, the logic is closed however the dialog ends.
  logic_->Close();
  QDialog::done(result);
}
