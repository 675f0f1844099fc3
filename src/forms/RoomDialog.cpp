/*
 * Edits or adds one project room and decides which indoor units serve it. The constructor copies
 * the room's stored values into text fields and builds the unit list, along with the flags saying
 * which units start ticked. The window then edits those fields through the setters. Validate
 * parses the texts into values_ and releaseHeights_. Accept then writes only the fields that
 * differ, inserts or posts the room, and relinks only the units whose tick changed. Validate must
 * run before Accept, because Accept reads values_ and releaseHeights_ without parsing again.
 */
#include "forms/RoomDialog.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include "design/model/QsIndPlacement.h"
#include "design/model/QsProject.h"
#include "design/model/QsRooms.h"
#include "design/model/ValueFormat.h"
#include "design/safety/RoomSafety.h"
#include "forms/RoomChoice.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/NumberText.h"
#include "i18n/ProgramTexts.h"
#include "i18n/TextCase.h"
#include "i18n/TextTrim.h"

namespace {

// A stored 0 or negative value shows as an empty field, which the dialog treats as "not given". So
// a room saved with no height opens with a blank height box rather than "0".
std::string NumberField(double value) {
  return value > 0 ? FormatGeneralNumber(value) : std::string();
}

}  // namespace

CTRoomDialog::CTRoomDialog(Cls_QsProject& project, Cls_QsRoom* room)
    : project_(project), room_(room), adding_(room == nullptr) {
  if (room_) {
    name_ = room_->Name();
    area_ = NumberField(room_->GetArea());
    height_ = NumberField(room_->GetHeight());
    volume_ = NumberField(room_->GetVolume());
    underground_ = room_->GetUnderground();
    exits_ = room_->GetAboveGroundWithExits();
    SetOccupancy(room_->GetOccupancy());
    group_ = room_->GetGroup();
    opening_ = NumberField(room_->GetOpeningArea());
  }
  // Maps record id to name for every project room, including the one being edited. It is used
  // below to name the other rooms a unit already serves.
  std::map<int, std::string> roomNames;
  for (const auto& other : ProjectRooms(project_)) {
    const std::string group = other->GetGroup();
    // Groups are collected once each, in the order the rooms first show them. Blank groups are
    // left out of the choice.
    if (!group.empty() && std::find(groups_.begin(), groups_.end(), group) == groups_.end()) {
      groups_.push_back(group);
    }
    // The edited room is left out of otherNames_ so that keeping its own name passes the
    // uniqueness check. When adding, every room is kept.
    if (!room_ || other->RecordId() != room_->RecordId()) otherNames_.push_back(other->Name());
    roomNames.emplace(other->RecordId(), other->Name());
  }
  // Every indoor-side unit in the list's order, with the rooms it serves elsewhere; whether a
  // family is ducted is looked up once per family.
  std::map<std::string, bool> ductedFamilies;
  for (Cls_QsIndPlacement* unit : project_.GetIndoorPlacements()) {
    const std::vector<int> ids = UnitRoomIds(*unit);
    // A unit starts ticked only when editing and only if its links already include this room. When
    // adding, every unit starts unticked.
    const bool checked = room_ && std::find(ids.begin(), ids.end(), room_->RecordId()) != ids.end();
    const std::string family = unit->GetFamily();
    auto ducted = ductedFamilies.find(family);
    // Each family's ducted flag is looked up through the factory once, then reused for every unit
    // of that family.
    if (ducted == ductedFamilies.end()) {
      ducted = ductedFamilies.emplace(family, FamilyIsDucted(family, project_.Factory())).first;
    }
    const bool several = ducted->second;
    std::string elsewhere;
    for (const int id : ids) {
      // Only the other rooms are listed in the unit's text. For example, a unit linked to rooms 5
      // and 9 while room 5 is edited shows only room 9's name.
      if (room_ && id == room_->RecordId()) continue;
      const auto name = roomNames.find(id);
      if (name != roomNames.end()) elsewhere += (elsewhere.empty() ? "" : ", ") + name->second;
    }
    std::string text = unit->Name();
    if (!elsewhere.empty()) text = UiText(TTextId::kRoomUnitElsewhere, {text, elsewhere});
    if (several) text = UiText(TTextId::kRoomUnitDucted, {text});
    // A release height is read only for a ticked unit. Unticked units get 0, which NumberField
    // turns into an empty field.
    const double height = checked ? UnitReleaseHeight(*unit, room_->RecordId()) : 0;
    units_.push_back({unit, text, checked, several, NumberField(height)});
    // Kept parallel to units_, so that Accept relinks only the units whose tick the user changed.
    initiallyChecked_.push_back(checked);
  }
}

CTRoomDialog::~CTRoomDialog() = default;

std::string CTRoomDialog::WindowCaption() const {
  return Caption(UiText(adding_ ? TTextId::kRoomDialogNew : TTextId::kRoomDialogEdit));
}

int CTRoomDialog::RoomId() const {
  // 0 until the room is stored. After Accept inserts a new room, room_ points at it and this
  // returns its new record id.
  return room_ && room_->IsStored() ? room_->RecordId() : 0;
}

std::string CTRoomDialog::VolumeHint() const {
  // Text that does not parse, is not finite or is not above 0 counts as 0. A bad number therefore
  // falls back to area times height instead of failing.
  const auto read = [](const std::string& text) {
    const std::optional<double> value = TryParseValue(TrimText(text));
    return value && std::isfinite(*value) && *value > 0 ? *value : 0.0;
  };
  double volume = read(volume_);
  // Example: volume blank, area "18", height "2.5" gives 45. If either factor is missing the
  // product is 0, and the hint says the volume is missing.
  if (volume == 0) volume = read(area_) * read(height_);
  if (!(volume > 0)) return UiText(TTextId::kRoomVolumeMissing);
  // Rounded to one decimal before formatting: 12.345 becomes round(123.45) / 10 = 12.3.
  return UiText(TTextId::kRoomVolumeComputed, {FormatGeneralNumber(std::round(volume * 10) / 10)});
}

void CTRoomDialog::SetUnitChecked(std::size_t index, bool checked) {
  if (index < units_.size()) units_[index].checked = checked;
}

void CTRoomDialog::SetUnitReleaseHeight(std::size_t index, const std::string& text) {
  if (index < units_.size()) units_[index].releaseHeight = text;
}

bool CTRoomDialog::Validate() {
  focused_ = Control::kNone;
  // The trimmed name replaces the typed one, so Accept writes it without surrounding spaces.
  name_ = TrimText(name_);
  if (name_.empty()) {
    focused_ = Control::kName;
    TBaseMsg::ShowError(kMsgValueRequired, {UiText(TTextId::kName)});
    return false;
  }
  // Names are compared after LowerText on both sides, so "Hall" and "hall" count as the same name.
  const std::string folded = LowerText(name_);
  for (const std::string& other : otherNames_) {
    if (LowerText(other) == folded) {
      focused_ = Control::kName;
      // Worded as every other dialog words a name already taken.
      TBaseMsg::ShowError(kMsgNotUnique, {UiText(TTextId::kName)});
      return false;
    }
  }
  struct LTNumber {
    const std::string& text;
    TTextId caption;
    double largest;
    Control control;
  };
  // The order must match values_: Accept reads index 0 as area, 1 as height, 2 as volume and 3 as
  // opening.
  const LTNumber numbers[] = {
      {area_, TTextId::kRoomColArea, kRoomMaxArea, Control::kArea},
      {height_, TTextId::kRoomHeight, kRoomMaxHeight, Control::kHeight},
      {volume_, TTextId::kRoomColVolume, kRoomMaxVolume, Control::kVolume},
      {opening_, TTextId::kRoomOpening, kRoomMaxArea, Control::kOpening},
  };
  for (std::size_t i = 0; i < std::size(numbers); ++i) {
    const LTNumber& n = numbers[i];
    const std::string typed = TrimText(n.text);
    // Reset before the blank check, so a cleared field is accepted as 0 and Accept then stores 0.
    values_[i] = 0;
    if (typed.empty()) continue;
    const std::optional<double> value = TryParseValue(typed);
    const std::string caption = UiText(n.caption);
    // Set before the checks so a refusal points at this field, and cleared again once the value
    // passes.
    focused_ = n.control;
    if (!value || !std::isfinite(*value)) {
      TBaseMsg::ShowError(kMsgNotANumber, {caption + " \"" + typed + "\""});
      return false;
    }
    if (*value < 0) {
      TBaseMsg::ShowError(kMsgOutOfRange, {caption + " < 0"});
      return false;
    }
    if (*value > n.largest) {
      TBaseMsg::ShowError(kMsgOutOfRange, {caption + " > " + FormatGeneralNumber(n.largest)});
      return false;
    }
    focused_ = Control::kNone;
    values_[i] = *value;
  }
  // The release heights of the units ticked: a number above 0, within the highest room.
  releaseHeights_.assign(units_.size(), 0);
  for (std::size_t i = 0; i < units_.size(); ++i) {
    const std::string typed = TrimText(units_[i].releaseHeight);
    // An unticked or blank unit keeps 0 in releaseHeights_. Unlike the room numbers, 0 itself is
    // refused here.
    if (!units_[i].checked || typed.empty()) continue;
    const std::optional<double> value = TryParseValue(typed);
    const std::string caption = "h0 " + units_[i].unit->Name();
    focused_ = Control::kReleaseHeight;
    focusedUnit_ = i;
    if (!value || !std::isfinite(*value)) {
      TBaseMsg::ShowError(kMsgNotANumber, {caption + " \"" + typed + "\""});
      return false;
    }
    if (*value <= 0 || *value > kRoomMaxHeight) {
      TBaseMsg::ShowError(
          kMsgOutOfRange,
          {caption + (*value <= 0 ? " <= 0" : " > " + FormatGeneralNumber(kRoomMaxHeight))});
      return false;
    }
    focused_ = Control::kNone;
    releaseHeights_[i] = *value;
  }
  // The base class validation runs only after every field of this dialog has passed.
  return CTBasicDialog::Validate();
}

bool CTRoomDialog::Accept() {
  // A read-only dialog closes as accepted without writing anything.
  if (ReadOnly()) return true;
  if (!CloseWith(kResultOK)) return false;
  const bool inserting = room_ == nullptr;
  if (inserting) {
    // The new room is owned by created_. room_ now points at it, so a later call edits this room
    // instead of inserting again.
    created_ = std::make_unique<Cls_QsRoom>(0, &project_.Factory());
    room_ = created_.get();
  }
  Cls_QsRoom* room = room_;
  // Only what differs is written, so that OK on an unchanged room changes nothing.
  bool changed = false;
  // Records whether any comparison found a difference, and passes the result through so that each
  // setter runs only on a change.
  const auto differs = [&changed](bool d) {
    changed = changed || d;
    return d;
  };
  const std::string group = TrimText(group_);
  if (differs(room->Name() != name_)) room->SetName(name_);
  if (differs(room->GetArea() != values_[0])) room->SetArea(values_[0]);
  if (differs(room->GetHeight() != values_[1])) room->SetHeight(values_[1]);
  if (differs(room->GetVolume() != values_[2])) room->SetVolume(values_[2]);
  if (differs(room->GetUnderground() != underground_)) room->SetUnderground(underground_);
  if (differs(room->GetAboveGroundWithExits() != exits_)) room->SetAboveGroundWithExits(exits_);
  if (differs(room->GetOccupancy() != occupancy_)) room->SetOccupancy(occupancy_);
  if (differs(room->GetGroup() != group)) room->SetGroup(group);
  // An opening joins a room to its group; a room alone keeps none.
  const double opening = group.empty() ? 0 : values_[3];
  if (differs(room->GetOpeningArea() != opening)) room->SetOpeningArea(opening);
  // A new room is inserted even if every field is unchanged. A stored room is posted only when
  // something differs.
  if (inserting) {
    room->SetProject(&project_);
    room->Insert();
  } else if (changed) {
    room->Post();
  }
  const int id = room->RecordId();
  for (std::size_t i = 0; i < units_.size(); ++i) {
    const LTUnitItem& item = units_[i];
    // Units whose tick the user did not change keep their links as they are.
    if (item.checked == initiallyChecked_[i]) continue;
    std::vector<int> ids = UnitRoomIds(*item.unit);
    // This room is removed first, so a unit is never linked to it twice.
    std::erase(ids, id);
    if (item.checked) {
      // A unit that is not ducted stands in one room: it moves here.
      if (!item.several) ids.clear();
      ids.push_back(id);
    }
    SetUnitRoomIds(*item.unit, ids);
    // Updated so that a second Accept does not relink the same units again.
    initiallyChecked_[i] = item.checked;
  }
  for (std::size_t i = 0; i < units_.size(); ++i) {
    // Written for every ticked unit, even one whose tick did not change. A blank field writes the
    // 0 that Validate left. The :: picks the free function rather than this class's member of the
    // same name.
    if (units_[i].checked) ::SetUnitReleaseHeight(*units_[i].unit, id, releaseHeights_[i]);
  }
  return true;
}
