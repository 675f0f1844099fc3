/*
 * Defines the stored layouts of rooms, unit-to-room links and the safety-standard record, and the
 * free functions the windows use to read and change them. Rooms and the safety record point at the
 * project through a reference field. A unit's rooms are separate link records that point at both
 * the room and the unit, kept in order by sequence number. Reads return owned records taken from
 * the related records of the project or unit. Writes post only when something changed, and a
 * unit's set of rooms is replaced by deleting its links and inserting new ones.
 */
#include "design/model/QsRooms.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "design/model/QsProject.h"
#include "objectstore/TableInfo.h"

Cls_QsRoom::Cls_QsRoom(int recordId, CTBaseFactory* factory)
    : CTDbObject(kTableId, recordId, factory) {}

void Cls_QsRoom::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  // A reference takes two field numbers (kProject and the next one), so kExits follows at 10.
  CTDbObject::DefineFields(table, ProjectIdFieldName(idFieldName));
  table.AddField(kName, CTFieldInfo::String("Fld_Name", false, true, ""), true);
  table.AddField(kArea, CTFieldInfo::Double("Fld_Area", true, 0));
  table.AddField(kHeight, CTFieldInfo::Double("Fld_Height", true, 0));
  table.AddField(kVolume, CTFieldInfo::Double("Fld_Volume", true, 0));
  table.AddField(kUnderground, CTFieldInfo::Boolean("Fld_Underground", true, false));
  table.AddField(kOccupancy, CTFieldInfo::Integer("Fld_Occupancy", true, 0));
  table.AddField(kGroup, CTFieldInfo::String("Fld_Group", false, true, ""));
  AddReferenceFields(table, kProject, "Fld_QsProject");
  table.AddField(kExits, CTFieldInfo::Boolean("Fld_AboveGroundWithExits", true, false));
  table.AddField(kOpening, CTFieldInfo::Double("Fld_OpeningArea", true, 0));
}

void Cls_QsRoom::GetName(int& charset, std::string& text) const {
  charset = 0;
  // The name's stored bytes are returned as they are, with charset 0.
  text = Values().GetBytes(kName);
}

void Cls_QsRoom::SetName(const std::string& text) {
  SetString(kName, text);
}

Cls_QsRoomUnit::Cls_QsRoomUnit(int recordId, CTBaseFactory* factory)
    : CTDbObject(kTableId, recordId, factory) {}

void Cls_QsRoomUnit::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  CTDbObject::DefineFields(table, ProjectIdFieldName(idFieldName));
  AddReferenceFields(table, kRoom, "Fld_QsRoom");
  AddReferenceFields(table, kPlacement, "Fld_QsDevicePlacement");
  table.AddField(kSeqNr, CTFieldInfo::Integer("Fld_SeqNr", true, 0));
  table.AddField(kReleaseHeight, CTFieldInfo::Double("Fld_ReleaseHeight", true, 0));
}

Cls_QsSafetySettings::Cls_QsSafetySettings(int recordId, CTBaseFactory* factory)
    : CTDbObject(kTableId, recordId, factory) {}

void Cls_QsSafetySettings::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  CTDbObject::DefineFields(table, ProjectIdFieldName(idFieldName));
  table.AddField(kStandard, CTFieldInfo::String("Fld_Standard", false, true, ""));
  AddReferenceFields(table, kProject, "Fld_QsProject");
}

std::string ProjectSafetyStandard(Cls_QsProject& project) {
  // A project not yet stored has no related records to look up, so it reports the default.
  if (!project.IsStored()) return kDefaultSafetyStandard;
  std::unique_ptr<CTDbObject> stored =
      project.RelatedObject(Cls_QsSafetySettings::kTableId, Cls_QsSafetySettings::kProject);
  auto* settings = dynamic_cast<Cls_QsSafetySettings*>(stored.get());
  // A missing record and a record with a blank standard both read as the default.
  if (!settings || settings->GetStandard().empty()) return kDefaultSafetyStandard;
  return settings->GetStandard();
}

void SetProjectSafetyStandard(Cls_QsProject& project, const std::string& standard) {
  std::unique_ptr<CTDbObject> stored =
      project.RelatedObject(Cls_QsSafetySettings::kTableId, Cls_QsSafetySettings::kProject);
  auto* settings = dynamic_cast<Cls_QsSafetySettings*>(stored.get());
  // Both a blank name and the default's name delete the record, so a project that keeps the
  // default stores nothing of it.
  if (standard.empty() || standard == kDefaultSafetyStandard) {
    if (settings) settings->Delete();
    return;
  }
  if (settings) {
    // An unchanged standard is not posted, so choosing it again is no change of the project.
    if (settings->GetStandard() == standard) return;
    settings->SetStandard(standard);
    settings->Post();
    return;
  }
  // Record id 0 marks a new record; it is inserted only after its standard and project reference
  // are set.
  Cls_QsSafetySettings created(0, &project.Factory());
  created.SetStandard(standard);
  created.SetProject(&project);
  created.Insert();
}

std::vector<std::unique_ptr<Cls_QsRoom>> ProjectRooms(Cls_QsProject& project) {
  std::vector<std::unique_ptr<Cls_QsRoom>> rooms;
  if (!project.IsStored()) return rooms;
  for (auto& object : project.RelatedObjects(Cls_QsRoom::kTableId, Cls_QsRoom::kProject)) {
    // Related records of any other type are dropped; matching ones are released from the store's
    // list into the result.
    if (dynamic_cast<Cls_QsRoom*>(object.get())) {
      rooms.emplace_back(static_cast<Cls_QsRoom*>(object.release()));
    }
  }
  // The store gives related records in no set order (an edited room would move to the end):
  // the project's order is the order the rooms were made in, as the check reads them.
  std::sort(rooms.begin(), rooms.end(),
            [](const auto& a, const auto& b) { return a->RecordId() < b->RecordId(); });
  return rooms;
}

namespace {

// The unit's links to rooms, in the order given (sequence number, then the order of creation).
std::vector<std::unique_ptr<Cls_QsRoomUnit>> UnitRoomLinks(CTDbObject& unit) {
  std::vector<std::unique_ptr<Cls_QsRoomUnit>> links;
  if (!unit.IsStored()) return links;
  for (auto& object : unit.RelatedObjects(Cls_QsRoomUnit::kTableId, Cls_QsRoomUnit::kPlacement)) {
    auto* link = dynamic_cast<Cls_QsRoomUnit*>(object.get());
    // A link whose room reference points into another table is skipped, so the ids read from links
    // are always room ids.
    if (!link || link->GetRoomRef().tableId != Cls_QsRoom::kTableId) continue;
    links.emplace_back(static_cast<Cls_QsRoomUnit*>(object.release()));
  }
  // The order is by sequence number, then record id: links (SeqNr 1, id 40), (0, 55) and (0, 41)
  // come out as ids 41, 55, 40.
  std::sort(links.begin(), links.end(), [](const auto& a, const auto& b) {
    return std::make_tuple(a->GetSeqNr(), a->RecordId()) <
           std::make_tuple(b->GetSeqNr(), b->RecordId());
  });
  return links;
}

}  // namespace

std::vector<int> UnitRoomIds(CTDbObject& unit) {
  std::vector<int> ids;
  for (const auto& link : UnitRoomLinks(unit)) ids.push_back(link->GetRoomRef().recordId);
  return ids;
}

void SetUnitRoomIds(CTDbObject& unit, const std::vector<int>& roomIds) {
  std::vector<std::unique_ptr<Cls_QsRoomUnit>> links = UnitRoomLinks(unit);
  std::vector<int> current;
  for (const auto& link : links) current.push_back(link->GetRoomRef().recordId);
  // The whole ordered list is compared, so a reorder alone is a change: {3, 5} to {5, 3} rewrites
  // the links.
  if (current == roomIds) return;
  // The release height given for a room the unit keeps stays with it.
  std::map<int, double> heights;
  for (const auto& link : links) {
    // Only non-zero heights are kept, since 0 means not given and a new link already holds 0.
    if (link->GetReleaseHeight() != 0) {
      heights.emplace(link->GetRoomRef().recordId, link->GetReleaseHeight());
    }
  }
  // All old links go first, so the new sequence numbers start again at 0 in the given order.
  for (auto& link : links) link->Delete();
  for (std::size_t i = 0; i < roomIds.size(); ++i) {
    CTDbObject* room = CTDbObject::CachedObject(Cls_QsRoom::kTableId, roomIds[i], &unit.Factory());
    // An id with no cached room is skipped, but the next room still takes its index, so numbers
    // may have gaps without changing the order.
    if (!room) continue;
    Cls_QsRoomUnit link(0, &unit.Factory());
    link.SetRoom(room);
    link.SetPlacement(&unit);
    link.SetSeqNr(static_cast<int>(i));
    if (const auto height = heights.find(roomIds[i]); height != heights.end()) {
      link.SetReleaseHeight(height->second);
    }
    link.Insert();
  }
}

double UnitReleaseHeight(CTDbObject& unit, int roomId) {
  for (const auto& link : UnitRoomLinks(unit)) {
    // The first matching link decides; a room the unit has no link to gives 0.
    if (link->GetRoomRef().recordId == roomId) return link->GetReleaseHeight();
  }
  return 0;
}

void SetUnitReleaseHeight(CTDbObject& unit, int roomId, double height) {
  for (const auto& link : UnitRoomLinks(unit)) {
    // Every link to the room is updated, and a link that already holds the height is not posted.
    if (link->GetRoomRef().recordId != roomId || link->GetReleaseHeight() == height) continue;
    link->SetReleaseHeight(height);
    link->Post();
  }
}

void DeleteRoom(Cls_QsRoom& room) {
  // The links are deleted before the room, so no unit is left linked to a deleted room.
  for (auto& link : room.RelatedObjects(Cls_QsRoomUnit::kTableId, Cls_QsRoomUnit::kRoom)) {
    link->Delete();
  }
  room.Delete();
}
