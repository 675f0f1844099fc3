/*
 * Shows the BS box placement dialog over a CTBSBoxDialog it owns: the name rows, then a model
 * group of read-only labels for series, model, largest and actual capacity index, and the options
 * button. The labels are filled once from the logic and are not refreshed by this window. Before
 * the options dialog opens and before OK, the typed name is handed to the logic, so both steps
 * work on what is shown. When either step is refused and the logic points at the name, the name
 * gets the focus and the dialog stays open.
 */
#include "ui/BSBoxDialogWindow.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

#include "ui/MessageBoxDialog.h"
#include "ui/OptionDialogWindow.h"
#include "ui/PlacementDialogParts.h"
#include "ui/QtText.h"

namespace {

// A value label of the model group, named as the controls are named.
QLabel* BoxValueLabel(const char* objectName, const std::string& text) {
  auto* label = new QLabel(FromProgramText(text));
  // fromLatin1 is enough because the names passed in here are plain ASCII literals.
  label->setObjectName(QString::fromLatin1(objectName));
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

TDlgQsBSBPlacement::TDlgQsBSBPlacement(std::unique_ptr<CTBSBoxDialog> logic, QWidget* parent)
    : QDialog(parent), logic_(std::move(logic)) {
  setObjectName(QStringLiteral("TDlgQsBSBPlacement"));
  setFont(DialogFont());
  setWindowTitle(FromProgramText(logic_->WindowCaption()));

  auto* form = new QFormLayout;
  name_ = AddPlacementNameRows(*form, *logic_);
  name_->setEnabled(logic_->NameEnabled());

  auto* model = new QGroupBox(UiString(TTextId::kBoxDialogSelected));
  model->setObjectName(QStringLiteral("Grb_Model"));
  auto* rows = new QFormLayout(model);
  rows->addRow(UiString(TTextId::kSeriesSingle), BoxValueLabel("Lbl_Series", logic_->SeriesText()));
  rows->addRow(UiString(TTextId::kModel), BoxValueLabel("Lbl_Model", logic_->ModelText()));
  rows->addRow(UiString(TTextId::kBoxDialogMaxIndex),
               BoxValueLabel("Lbl_Max", logic_->MaxIndexText()));
  rows->addRow(UiString(TTextId::kBoxDialogActualIndex),
               BoxValueLabel("Lbl_Actual", logic_->ActualIndexText()));
  options_ = new QPushButton(UiString(TTextId::kSelectOptions));
  options_->setObjectName(QStringLiteral("Btn_SelOptions"));
  options_->setEnabled(logic_->OptionsEnabled());
  rows->addRow(QString(), options_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(model);
  layout->addStretch();
  layout->addLayout(MakeDialogButtons(*this, *logic_, std::string(), std::string(), std::string(),
                                      [this] { Ok(); }));

  connect(options_, &QPushButton::clicked, this, [this] {
    logic_->SetName(ToProgramText(name_->text()));
    // The options dialog is made with this window as its parent. Only a false return with the
    // focus pointing at the name moves the focus; any other refusal leaves the focus where it is.
    if (!logic_->EditPlacementOptions(MakeOptionDialog(this)) &&
        logic_->FocusedControl() == CTBSBoxDialog::Control::kName) {
      name_->setFocus();
    }
  });
  setMinimumWidth(kPlacementDialogMinWidth);
  adjustSize();
}

TDlgQsBSBPlacement::~TDlgQsBSBPlacement() = default;

void TDlgQsBSBPlacement::Ok() {
  logic_->SetName(ToProgramText(name_->text()));
  if (!logic_->Accept()) {
    if (logic_->FocusedControl() == CTBSBoxDialog::Control::kName) name_->setFocus();
    return;
  }
  accept();
}
