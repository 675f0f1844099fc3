/*
 * Shows a room's dialog over a CTRoomDialog that owns every value: each control starts from a
 * getter, and ReadControls writes them all back. The volume hint follows edits of area, height and
 * volume, and the release height edit follows the selected unit in the units list. Ok reads the
 * controls and calls Accept; on failure it puts focus on the control the logic names instead of
 * closing.
 */
#include "ui/RoomDialogWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <string>

#include "ui/MessageBoxDialog.h"
#include "ui/PlacementDialogParts.h"
#include "ui/QtText.h"

namespace {

// Wide enough for the group caption and a unit's name with the room it stands in now.
constexpr int kRoomDialogWidth = 560;

QString WithUnit(TTextId caption, TTextId unit) {
  return UiString(caption) + QStringLiteral(", ") + UiString(unit);
}

// Texts come from the logic as they are, so the edit shows exactly what it holds, without
// reformatting.
QLineEdit* NumberEdit(const char* objectName, const std::string& text) {
  auto* edit = new QLineEdit(FromProgramText(text));
  edit->setObjectName(QString::fromLatin1(objectName));
  edit->setMaximumWidth(120);
  return edit;
}

}  // namespace

TDlgQsRoom::TDlgQsRoom(std::unique_ptr<CTRoomDialog> logic, QWidget* parent)
    : QDialog(parent), logic_(std::move(logic)) {
  setObjectName(QStringLiteral("TDlgQsRoom"));
  setFont(DialogFont());
  setWindowTitle(FromProgramText(logic_->WindowCaption()));

  name_ = new QLineEdit(FromProgramText(logic_->Name()));
  name_->setObjectName(QStringLiteral("Txt_Name"));
  area_ = NumberEdit("Txt_Area", logic_->AreaText());
  height_ = NumberEdit("Txt_Height", logic_->HeightText());
  volume_ = NumberEdit("Txt_Volume", logic_->VolumeText());
  volumeHint_ = new QLabel;
  volumeHint_->setObjectName(QStringLiteral("Lbl_Volume"));
  volumeHint_->setWordWrap(true);
  underground_ = new QCheckBox(UiString(TTextId::kRoomUnderground));
  underground_->setObjectName(QStringLiteral("Chb_Underground"));
  underground_->setChecked(logic_->Underground());
  // EN 378-1 Table C.1: with supervised or authorised occupancy, no toxicity restriction.
  exits_ = new QCheckBox(UiString(TTextId::kRoomAboveGroundWithExits));
  exits_->setObjectName(QStringLiteral("Chb_AboveGroundWithExits"));
  exits_->setChecked(logic_->AboveGroundWithExits());
  occupancy_ = new QComboBox;
  occupancy_->setObjectName(QStringLiteral("Cmb_Occupancy"));
  for (const TTextId id :
       {TTextId::kRoomOccupancyA, TTextId::kRoomOccupancyB, TTextId::kRoomOccupancyC}) {
    occupancy_->addItem(UiString(id));
  }
  // The index is the order of the three occupancy texts added just above.
  occupancy_->setCurrentIndex(logic_->Occupancy());
  group_ = new QComboBox;
  group_->setObjectName(QStringLiteral("Cmb_Group"));
  group_->setEditable(true);
  // The empty first entry lets a room be put back into no group; the combo is editable, so a new
  // group name can also be typed.
  group_->addItem(QString());
  for (const std::string& group : logic_->Groups()) group_->addItem(FromProgramText(group));
  group_->setCurrentText(FromProgramText(logic_->Group()));
  opening_ = NumberEdit("Txt_Opening", logic_->OpeningText());
  opening_->setToolTip(UiString(TTextId::kRoomOpeningHint));

  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  form->addRow(UiString(TTextId::kName), name_);
  form->addRow(WithUnit(TTextId::kRoomColArea, TTextId::kRoomUnitM2), area_);
  form->addRow(WithUnit(TTextId::kRoomHeight, TTextId::kUnitMetre), height_);
  form->addRow(WithUnit(TTextId::kRoomVolumeGiven, TTextId::kRoomUnitM3), volume_);
  form->addRow(QString(), volumeHint_);
  form->addRow(underground_);
  form->addRow(exits_);
  form->addRow(UiString(TTextId::kRoomOccupancy), occupancy_);
  form->addRow(UiString(TTextId::kRoomGroup), group_);
  form->addRow(WithUnit(TTextId::kRoomOpening, TTextId::kRoomUnitM2), opening_);

  auto* unitsBox = new QGroupBox(UiString(TTextId::kRoomUnits));
  auto* unitsLayout = new QVBoxLayout(unitsBox);
  units_ = new QListWidget;
  units_->setObjectName(QStringLiteral("Lst_Units"));
  for (const CTRoomDialog::LTUnitItem& item : logic_->Units()) {
    auto* row = new QListWidgetItem(FromProgramText(item.text), units_);
    // The check state is the unit's membership in the room; ReadControls reads it back by row.
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    row->setCheckState(item.checked ? Qt::Checked : Qt::Unchecked);
  }
  unitsLayout->addWidget(units_);
  // The selected unit's release height in this room: for a ducted unit its lowest duct opening.
  releaseHeight_ = NumberEdit("Txt_ReleaseHeight", std::string());
  releaseHeight_->setToolTip(UiString(TTextId::kRoomReleaseHeightHint));
  auto* heightRow = new QHBoxLayout;
  heightRow->addWidget(new QLabel(UiString(TTextId::kRoomReleaseHeight)));
  heightRow->addWidget(releaseHeight_);
  heightRow->addStretch();
  unitsLayout->addLayout(heightRow);
  // Both signals are needed: a new current row changes the text, and ticking a unit changes
  // whether its height can be edited.
  connect(units_, &QListWidget::currentRowChanged, this, [this] { ShowReleaseHeight(); });
  connect(units_, &QListWidget::itemChanged, this, [this] { ShowReleaseHeight(); });
  // textEdited, not textChanged, so the setText in ShowReleaseHeight is never written back; each
  // keystroke goes to the logic at once, as ReadControls does not read this edit.
  connect(releaseHeight_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (units_->currentRow() >= 0) {
      logic_->SetUnitReleaseHeight(static_cast<std::size_t>(units_->currentRow()),
                                   ToProgramText(text));
    }
  });
  ShowReleaseHeight();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(unitsBox, 1);
  layout->addLayout(MakeDialogButtons(*this, *logic_, std::string(), std::string(), std::string(),
                                      [this] { Ok(); }));
  // A room below ground is not above it: ticking one clears the other.
  connect(underground_, &QCheckBox::toggled, this, [this](bool on) {
    if (on) exits_->setChecked(false);
  });
  connect(exits_, &QCheckBox::toggled, this, [this](bool on) {
    if (on) underground_->setChecked(false);
  });
  for (QLineEdit* edit : {area_, height_, volume_}) {
    // ShowVolume writes every control into the logic before asking for the hint, so the hint
    // reflects all current edits.
    connect(edit, &QLineEdit::textEdited, this, [this] { ShowVolume(); });
  }
  ShowVolume();
  // The opening counts only for a room in a group.
  const auto showOpening = [this] {
    // A group made only of spaces counts as no group.
    opening_->setEnabled(!group_->currentText().trimmed().isEmpty());
  };
  connect(group_, &QComboBox::currentTextChanged, this, showOpening);
  showOpening();
  setMinimumWidth(kRoomDialogWidth);
  // The 80 extra pixels go to the units box, the only part of the layout with stretch.
  resize(kRoomDialogWidth, sizeHint().height() + 80);
  name_->setFocus();
  name_->selectAll();
}

TDlgQsRoom::~TDlgQsRoom() = default;

void TDlgQsRoom::ReadControls() {
  logic_->SetName(ToProgramText(name_->text()));
  logic_->SetAreaText(ToProgramText(area_->text()));
  logic_->SetHeightText(ToProgramText(height_->text()));
  logic_->SetVolumeText(ToProgramText(volume_->text()));
  logic_->SetOpeningText(ToProgramText(opening_->text()));
  logic_->SetUnderground(underground_->isChecked());
  logic_->SetAboveGroundWithExits(exits_->isChecked());
  logic_->SetOccupancy(occupancy_->currentIndex());
  logic_->SetGroup(ToProgramText(group_->currentText()));
  for (int i = 0; i < units_->count(); ++i) {
    logic_->SetUnitChecked(static_cast<std::size_t>(i),
                           units_->item(i)->checkState() == Qt::Checked);
  }
}

void TDlgQsRoom::ShowReleaseHeight() {
  const int row = units_->currentRow();
  // An unticked unit's height shows but cannot be edited; with no current row the edit is empty
  // and disabled.
  const bool ticked = row >= 0 && units_->item(row)->checkState() == Qt::Checked;
  releaseHeight_->setEnabled(ticked);
  releaseHeight_->setText(
      row >= 0 ? FromProgramText(logic_->Units()[static_cast<std::size_t>(row)].releaseHeight)
               : QString());
}

void TDlgQsRoom::ShowVolume() {
  ReadControls();
  volumeHint_->setText(FromProgramText(logic_->VolumeHint()));
}

void TDlgQsRoom::Ok() {
  ReadControls();
  if (!logic_->Accept()) {
    QLineEdit* focus = nullptr;
    // Only line edits take focus here; kNone leaves focus where it is.
    switch (logic_->FocusedControl()) {
      case CTRoomDialog::Control::kName:
        focus = name_;
        break;
      case CTRoomDialog::Control::kArea:
        focus = area_;
        break;
      case CTRoomDialog::Control::kHeight:
        focus = height_;
        break;
      case CTRoomDialog::Control::kOpening:
        focus = opening_;
        break;
      case CTRoomDialog::Control::kVolume:
        focus = volume_;
        break;
      case CTRoomDialog::Control::kReleaseHeight:
        // Selecting the unit first fires currentRowChanged, which fills and enables the release
        // height edit before it takes focus.
        units_->setCurrentRow(static_cast<int>(logic_->FocusedUnit()));
        focus = releaseHeight_;
        break;
      case CTRoomDialog::Control::kNone:
        break;
    }
    if (focus) {
      focus->setFocus();
      focus->selectAll();
    }
    return;
  }
  // The dialog closes only once the logic has accepted the values.
  accept();
}
