/*
 * Holds a room choice shared by one or more units. Open lists the project's rooms by record id and
 * name, then preselects the rooms the units have, or marks the control when the units differ.
 * SetChosen, SetSeveral and ChooseNone edit chosen_, which holds indexes into ids_ and names_ from
 * the last Open. Text shows the choice, and Write stores the chosen room ids on a unit unless the
 * control is still marked.
 */
#include "forms/RoomChoice.h"

#include <algorithm>
#include <memory>

#include "catalogue/IndoorUnits.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsProject.h"
#include "design/model/QsRooms.h"
#include "forms/PlacementDialogTexts.h"
#include "i18n/ProgramTexts.h"

void CTRoomChoice::Open(Cls_QsProject& project, const std::vector<CTDbObject*>& units) {
  // Clears everything, so reopening for other units starts fresh.
  ids_.clear();
  names_.clear();
  chosen_.clear();
  marked_ = false;
  for (const auto& room : ProjectRooms(project)) {
    ids_.push_back(room->RecordId());
    names_.push_back(room->Name());
  }
  if (units.empty()) return;
  // A unit that is not stored counts as having no rooms.
  const std::vector<int> first =
      units.front()->IsStored() ? UnitRoomIds(*units.front()) : std::vector<int>();
  // Stops at the first unit that differs from the first one.
  for (std::size_t i = 1; i < units.size() && !marked_; ++i) {
    const std::vector<int> other =
        units[i]->IsStored() ? UnitRoomIds(*units[i]) : std::vector<int>();
    // Compares the vectors element by element, so {3, 5} and {5, 3} differ and mark the control.
    marked_ = other != first;
  }
  if (marked_) return;
  // Room ids that are not among the project's rooms are skipped.
  for (const int id : first) {
    const auto found = std::find(ids_.begin(), ids_.end(), id);
    if (found != ids_.end()) chosen_.push_back(static_cast<std::size_t>(found - ids_.begin()));
  }
}

void CTRoomChoice::SetSeveral(bool several) {
  several_ = several;
  // Switching to a single choice keeps only the first chosen room.
  if (!several_ && chosen_.size() > 1) chosen_.resize(1);
}

bool CTRoomChoice::IsChosen(std::size_t index) const {
  return std::find(chosen_.begin(), chosen_.end(), index) != chosen_.end();
}

void CTRoomChoice::SetChosen(std::size_t index, bool chosen) {
  // An index outside the room list is ignored.
  if (index >= ids_.size()) return;
  if (marked_) {
    // The first choice on a marked control starts from nothing: what the units had differs.
    marked_ = false;
    chosen_.clear();
  }
  const auto found = std::find(chosen_.begin(), chosen_.end(), index);
  if (!chosen) {
    if (found != chosen_.end()) chosen_.erase(found);
    return;
  }
  if (found != chosen_.end()) return;
  // In single mode a new choice replaces the previous one.
  if (!several_) chosen_.clear();
  chosen_.push_back(index);
}

void CTRoomChoice::ChooseNone() {
  marked_ = false;
  chosen_.clear();
}

std::string CTRoomChoice::Text() const {
  if (marked_) return DifferentValuesItemText();
  if (chosen_.empty()) return UiText(TTextId::kNotSet);
  std::string text;
  // Joins the names in the order they were chosen, for example "Hall, Kitchen".
  for (const std::size_t index : chosen_) text += (text.empty() ? "" : ", ") + names_[index];
  return text;
}

void CTRoomChoice::Write(CTDbObject& unit) const {
  // A marked control writes nothing, so each unit keeps its differing rooms.
  if (marked_ || !unit.IsStored()) return;
  std::vector<int> ids;
  for (const std::size_t index : chosen_) ids.push_back(ids_[index]);
  SetUnitRoomIds(unit, ids);
}

bool FamilyIsDucted(const std::string& familyShortName, CTBaseFactory& factory) {
  // An empty code is not looked up.
  if (familyShortName.empty()) return false;
  const std::unique_ptr<Cls_IndFamily> family =
      Cls_IndFamily::FindByCode(familyShortName, &factory);
  // A family that is not found counts as not ducted.
  return family && family->GetMounting() == Cls_IndFamily::kDucted;
}

bool UnitIsDucted(CTDbObject& unit) {
  // Any object other than an indoor placement counts as not ducted.
  auto* placement = dynamic_cast<Cls_QsIndPlacement*>(&unit);
  return placement && FamilyIsDucted(placement->GetFamily(), unit.Factory());
}
