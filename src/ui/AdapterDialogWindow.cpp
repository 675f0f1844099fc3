/*
 * Shows the interface-adapter placement dialog over a CTAdapterDialog it owns: the placement name
 * rows and the room choice, then a box holding the adapter combo, whose items come from the logic.
 * Each activation of the combo passes its index to the logic, then redraws the selection from the
 * logic, so the logic decides the current item, its marking and its hint. OK runs the shared
 * accept routine, which refocuses through FocusRefusal when the logic refuses. Every way of
 * closing ends in done, which lets the logic close first.
 */
#include "ui/AdapterDialogWindow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/MessageBoxDialog.h"
#include "ui/PlacementDialogParts.h"
#include "ui/QtText.h"
#include "ui/RoomChoiceButton.h"

TDlgQsHXB415Placement::TDlgQsHXB415Placement(std::unique_ptr<CTAdapterDialog> logic,
                                             QWidget* parent)
    : QDialog(parent), logic_(std::move(logic)) {
  setObjectName(QStringLiteral("TDlgQsHXB415Placement"));
  setFont(DialogFont());
  setWindowTitle(FromProgramText(logic_->WindowCaption()));
  adapter_ = new QComboBox;
  adapter_->setObjectName(QStringLiteral("Cmb_Hxb415Option"));
  adapter_->setMinimumContentsLength(16);
  // The combo rows follow the order of Adapters(), so a combo index goes to ChooseAdapter and
  // comes back from SelectedAdapter unchanged.
  for (const auto& item : logic_->Adapters()) adapter_->addItem(FromProgramText(item.text));
  adapterLabel_ = new QLabel(FromProgramText(CTAdapterDialog::AdapterLabel()));
  adapterLabel_->setObjectName(QStringLiteral("Lbl_Hxb415Option"));

  auto* form = new QFormLayout;
  name_ = AddPlacementNameRows(*form, *logic_);
  rooms_ = AddRoomChoiceRow(*form, logic_->Rooms(), logic_->ReadOnly());

  auto* board = new QGroupBox(UiString(TTextId::kAdapterDialogBoard));
  auto* boardLayout = new QFormLayout(board);
  boardLayout->addRow(adapterLabel_, adapter_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(board);
  layout->addStretch();
  layout->addLayout(MakeDialogButtons(*this, *logic_, logic_->OkCaption(), logic_->OkHint(),
                                      logic_->CancelCaption(), [this] { Ok(); }));

  connect(adapter_, &QComboBox::activated, this, [this](int index) {
    logic_->ChooseAdapter(index);
    ShowSelection();
  });
  // Called once before any activation so the first selection, marking and hint come from the
  // logic.
  ShowSelection();
  setMinimumWidth(kPlacementDialogMinWidth);
  adjustSize();
}

TDlgQsHXB415Placement::~TDlgQsHXB415Placement() = default;

void TDlgQsHXB415Placement::ShowSelection() {
  adapter_->setCurrentIndex(logic_->SelectedAdapter());
  MarkControl(*adapter_, adapterLabel_, logic_->IsAdapterMarked());
  adapter_->setToolTip(FromProgramText(logic_->AdapterHint()));
  rooms_->Refresh();
}

void TDlgQsHXB415Placement::FocusRefusal() {
  switch (logic_->FocusedControl()) {
    case CTAdapterDialog::Control::kName:
      name_->setFocus();
      break;
    case CTAdapterDialog::Control::kAdapter:
      adapter_->setFocus();
      break;
    case CTAdapterDialog::Control::kNone:
      break;
  }
}

void TDlgQsHXB415Placement::Ok() {
  AcceptPlacementDialog<CTAdapterDialog, Cls_QsHXB415Placement>(
      *this, *logic_, *name_, onAdded, [this] { FocusRefusal(); }, [this] { ShowSelection(); });
}

void TDlgQsHXB415Placement::done(int result) {
  // Runs on accept, reject and the window's close button alike, and always before QDialog ends the
  // dialog.
  logic_->Close();
  QDialog::done(result);
}
