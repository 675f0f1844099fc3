/*
 * Builds the indoor unit dialog from its logic object, which holds every value and decision. The
 * rows of kValueControls become TDimValue controls in the criteria box. Each user choice (family,
 * model, manual) is passed to the logic, and then the lists are refilled and the layout is redone
 * from the logic. OK and Options first copy the typed name and values into the logic. If the logic
 * refuses, the control it names gets the focus. In add mode, a successful OK keeps the dialog open
 * for the next unit.
 */
#include "ui/IndoorDialogWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>
#include <string>

#include "i18n/DialogCaptions.h"
#include "ui/DimValueWidget.h"
#include "ui/MessageBoxDialog.h"
#include "ui/OptionDialogWindow.h"
#include "ui/QtText.h"
#include "ui/RoomChoiceButton.h"

namespace {

using V = CTIndoorDialog::Value;

// One value control: what it edits, how its title is found, and which unit it shows.
struct LTValueControl {
  V value;
  const char* title;                 // the title when it is the same in every language
  std::optional<TTextId> titleText;  // else its text
  U_RepUnit dimension;
};
// ValueControl indexes values_ by the enum's number, and Layout and ReadControls pair values_[i]
// with this table's entry i. So the table must list the values in CTIndoorDialog::Value order.
constexpr LTValueControl kValueControls[] = {
    {V::kCoolDryBulb, "DBT", std::nullopt, U_Temperature},
    {V::kCoolHumidity, "RH %", std::nullopt, U_None},
    {V::kCoolWetBulb, "WBT", std::nullopt, U_Temperature},
    {V::kSensibleRequired, "", TTextId::kIndoorDialogSensibleRequired, U_Power},
    {V::kTotalRequired, "", TTextId::kIndoorDialogTotalRequired, U_Power},
    {V::kHeatDryBulb, "DBT", std::nullopt, U_Temperature},
    {V::kHeatingRequired, "", TTextId::kIndoorDialogHeatingRequired, U_Power},
};

}  // namespace

TDlgQsIndPlacement::TDlgQsIndPlacement(std::unique_ptr<CTIndoorDialog> logic, QWidget* parent)
    : QDialog(parent), logic_(std::move(logic)) {
  setObjectName(QStringLiteral("TDlgQsIndPlacement"));
  setFont(DialogFont());
  setWindowTitle(FromProgramText(logic_->WindowCaption()));
  name_ = new QLineEdit(FromProgramText(logic_->Name()));
  name_->setObjectName(QStringLiteral("Txt_Name"));
  family_ = new QComboBox;
  family_->setObjectName(QStringLiteral("Cmb_IUFam"));
  manual_ = new QCheckBox(UiString(TTextId::kManualSelection));
  manual_->setObjectName(QStringLiteral("Chb_Manual"));
  model_ = new QComboBox;
  model_->setObjectName(QStringLiteral("Cmb_Model"));
  modelLabel_ = new QLabel;
  modelLabel_->setObjectName(QStringLiteral("Lbl_Model"));

  auto* top = new QFormLayout;
  top->addRow(UiString(TTextId::kName), name_);
  top->addRow(UiString(TTextId::kSeries), new QLabel(FromProgramText(logic_->Series())));
  top->addRow(UiString(TTextId::kSystem), family_);
  top->addRow(QString(), manual_);
  auto* modelRow = new QHBoxLayout;
  modelRow->addWidget(model_, 1);
  modelRow->addWidget(modelLabel_, 1);
  top->addRow(UiString(TTextId::kFanCoil), modelRow);
  options_ = new QPushButton(UiString(TTextId::kSelectOptions));
  options_->setObjectName(QStringLiteral("Btn_SelOptions"));
  top->addRow(QString(), options_);
  rooms_ = AddRoomChoiceRow(*top, logic_->Rooms(), logic_->ReadOnly());

  auto* design = new QGroupBox(UiString(TTextId::kIndoorDialogCriteria));
  auto* designLayout = new QVBoxLayout(design);
  designLayout->addWidget(new QLabel(UiString(TTextId::kCooling)));
  for (const LTValueControl& c : kValueControls) {
    // The heating heading goes just before the first heating row, which is the heating dry bulb.
    if (c.value == V::kHeatDryBulb) {
      designLayout->addWidget(new QLabel(UiString(TTextId::kHeating)));
    }
    auto* control =
        new TDimValue(c.titleText ? UiText(*c.titleText) : std::string(c.title), c.dimension);
    control->SetValue(logic_->GetValue(c.value));
    // A marked value is shown in dark red until the user types into it (see the textEdited
    // connections below).
    if (logic_->IsMarked(c.value)) control->Edit().setStyleSheet(QStringLiteral("color: #800000"));
    values_.push_back(control);
    designLayout->addWidget(control);
  }

  // An empty caption from the logic falls back to the standard OK or Cancel caption.
  ok_ = new QPushButton(logic_->OkCaption().empty() ? FromProgramText(ButtonCaption(kBtnOK))
                                                    : FromProgramText(logic_->OkCaption()));
  ok_->setObjectName(QStringLiteral("Btn_OK"));
  auto* cancel =
      new QPushButton(logic_->CancelCaption().empty() ? FromProgramText(ButtonCaption(kBtnCancel))
                                                      : FromProgramText(logic_->CancelCaption()));
  cancel->setObjectName(QStringLiteral("Btn_Cancel"));
  // A read-only dialog offers only the OK button.
  cancel->setVisible(!logic_->ReadOnly());
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(design);
  layout->addLayout(buttons);
  name_->setVisible(logic_->NameVisible());

  connect(ok_, &QPushButton::clicked, this, [this] { Ok(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(options_, &QPushButton::clicked, this, [this] {
    // The logic must see the typed name and values before the options dialog works with them.
    ReadControls();
    if (!logic_->EditPlacementOptions(MakeOptionDialog(this))) FocusRefusal();
  });
  // activated fires only for a user's choice, not for the clear and addItem calls in FillLists. A
  // new family changes the model list, so the lists are refilled.
  connect(family_, &QComboBox::activated, this, [this](int index) {
    logic_->ChooseFamily(index);
    FillLists();
    Layout();
  });
  // A model choice leaves the lists as they are; only the visibility and texts may change.
  connect(model_, &QComboBox::activated, this, [this](int index) {
    logic_->ChooseModel(index);
    Layout();
  });
  // A changed manual choice can change both lists, so they are refilled from the logic.
  connect(manual_, &QCheckBox::clicked, this, [this](bool checked) {
    logic_->SetManual(checked);
    FillLists();
    Layout();
  });
  for (std::size_t i = 0; i < values_.size(); ++i) {
    connect(&values_[i]->Edit(), &QLineEdit::textEdited, this,
            [this, i] { values_[i]->Edit().setStyleSheet(QString()); });
  }
  setMinimumWidth(420);
  FillLists();
  Layout();
}

TDlgQsIndPlacement::~TDlgQsIndPlacement() = default;

void TDlgQsIndPlacement::FillLists() {
  filling_ = true;
  family_->clear();
  for (const auto& item : logic_->Families()) family_->addItem(FromProgramText(item.text));
  // The current items come from the logic, because refilling the combo boxes discards the previous
  // selection.
  family_->setCurrentIndex(logic_->SelectedFamily());
  model_->clear();
  for (const auto& item : logic_->Models()) model_->addItem(FromProgramText(item.text));
  model_->setCurrentIndex(logic_->SelectedModel());
  // The logic's three manual states map onto the check box's three states; kGreyed shows as partly
  // checked.
  manual_->setCheckState(logic_->GetManual() == CTIndoorDialog::Manual::kChecked ? Qt::Checked
                         : logic_->GetManual() == CTIndoorDialog::Manual::kGreyed
                             ? Qt::PartiallyChecked
                             : Qt::Unchecked);
  filling_ = false;
}

void TDlgQsIndPlacement::Layout() {
  // Either the model list or the plain model label is shown, never both.
  model_->setVisible(logic_->ModelListVisible());
  modelLabel_->setVisible(!logic_->ModelListVisible());
  modelLabel_->setText(FromProgramText(logic_->ModelLabel()));
  options_->setEnabled(logic_->OptionsEnabled());
  rooms_->Refresh();
  for (std::size_t i = 0; i < values_.size(); ++i) {
    values_[i]->setVisible(logic_->IsVisible(kValueControls[i].value));
  }
  // Showing or hiding rows changes the needed size, so the dialog is fitted again.
  adjustSize();
}

void TDlgQsIndPlacement::ReadControls() {
  logic_->SetName(ToProgramText(name_->text()));
  for (std::size_t i = 0; i < values_.size(); ++i) {
    // A marked value the user did not touch stays marked (and is not written).
    if (!values_[i]->Model().Modified() && logic_->IsMarked(kValueControls[i].value)) continue;
    logic_->SetValue(kValueControls[i].value, values_[i]->Value());
  }
}

void TDlgQsIndPlacement::Ok() {
  ReadControls();
  // A refusal leaves the dialog open and focuses the control the logic blames.
  if (!logic_->Accept()) {
    FocusRefusal();
    return;
  }
  // Edit modes close the dialog here; only add mode goes on below.
  if (logic_->GetMode() != CTIndoorDialog::Mode::kAdd) {
    accept();
    return;
  }
  // The newest unit added is at the back of Added. The name box then shows the name the logic
  // proposes for the next unit, selected so typing replaces it.
  if (onAdded && !logic_->Added().empty()) onAdded(*logic_->Added().back());
  name_->setText(FromProgramText(logic_->Name()));
  rooms_->Refresh();
  name_->setFocus();
  name_->selectAll();
}

void TDlgQsIndPlacement::FocusRefusal() {
  switch (logic_->FocusedControl()) {
    case CTIndoorDialog::Control::kName:
      name_->setFocus();
      break;
    case CTIndoorDialog::Control::kFamily:
      family_->setFocus();
      break;
    case CTIndoorDialog::Control::kModel:
      model_->setFocus();
      break;
    case CTIndoorDialog::Control::kValue:
      // FocusedValue is a CTIndoorDialog::Value, which is also the index into values_.
      values_[static_cast<std::size_t>(logic_->FocusedValue())]->Edit().setFocus();
      break;
    case CTIndoorDialog::Control::kNone:
      break;
  }
}

// OK, Cancel and Escape all end the dialog through done, so the logic is closed whichever of them
// is used.
void TDlgQsIndPlacement::done(int result) {
  logic_->Close();
  QDialog::done(result);
}
