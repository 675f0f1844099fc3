/*
 * Builds the indoor tab's rooms list as plain strings: a row per room, the column captions, and
 * the safety standard choices. RoomListRows reads the stored room records directly, keeping only
 * those whose project reference matches. It runs the room safety evaluation once, and gathers unit
 * names by walking the room–unit link records. Rooms are then joined with their check row and
 * their units by record id. A room with no check row keeps the kNoCircuit state and empty check
 * cells.
 */
#include "forms/RoomsList.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>

#include "app/QRNSolvoMain.h"
#include "catalogue/RefrigerantLimits.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsProject.h"
#include "design/model/QsRooms.h"
#include "design/safety/RoomSafety.h"
#include "forms/ListSplice.h"
#include "i18n/MessageCatalog.h"
#include "i18n/NumberText.h"
#include "i18n/ProgramTexts.h"
#include "objectstore/DbObject.h"
#include "objectstore/ValueList.h"
#include "report/RoomTables.h"

namespace {

std::string ListNumber(double value, int decimals) {
  // Zero or negative values show as empty cells instead of "0".
  return value > 0 ? FormatNumber(0, decimals, value) : std::string();
}

// Indexed by occupancy 0, 1 or 2. The clamp below keeps the index inside these three letters.
const char kOccupancyLetters[] = "ABC";

}  // namespace

std::vector<std::string> RoomListCaptions() {
  using enum TTextId;
  const auto withUnit = [](TTextId caption, TTextId unit) {
    return UiText(caption) + ", " + UiText(unit);
  };
  return {UiText(kRoomColRoom),
          withUnit(kRoomColConcentration, kRoomUnitKgPerM3),
          withUnit(kRoomColLimit, kRoomUnitKgPerM3),
          UiText(kRoomColResult),
          withUnit(kRoomColArea, kRoomUnitM2),
          withUnit(kRoomColHeight, kUnitMetre),
          withUnit(kRoomColVolume, kRoomUnitM3),
          UiText(kRoomColOccupancy),
          UiText(kRoomColGroup),
          UiText(kRoomColUnits)};
}

std::vector<LTRoomListRow> RoomListRows(Cls_QsProject& project) {
  std::vector<LTRoomListRow> rows;
  // A project that is not stored yields an empty list, and so does a project with no rooms.
  if (!project.IsStored()) return rows;
  // The rooms read as stored, without objects: the list is shown again after every step.
  struct LTRoom {
    int recordId;
    std::string name;
    double area;
    double height;
    double volume;
    bool underground;
    bool exits;
    int occupancy;
    std::string group;
  };
  std::vector<LTRoom> rooms;
  CTDbObject::VisitAll(
      Cls_QsRoom::kTableId,
      [&](const CTValueList& values) {
        // The project reference is stored as two ints, table id then record id. A room counts only
        // when both match this project.
        if (values.GetInt(Cls_QsRoom::kProject) != project.TableId() ||
            values.GetInt(Cls_QsRoom::kProject + 1) != project.RecordId()) {
          return;
        }
        rooms.push_back(
            {values.Id(), values.GetBytes(Cls_QsRoom::kName), values.GetDouble(Cls_QsRoom::kArea),
             values.GetDouble(Cls_QsRoom::kHeight), values.GetDouble(Cls_QsRoom::kVolume),
             values.GetBool(Cls_QsRoom::kUnderground), values.GetBool(Cls_QsRoom::kExits),
             values.GetInt(Cls_QsRoom::kOccupancy), values.GetBytes(Cls_QsRoom::kGroup)});
      },
      &project.Factory());
  if (rooms.empty()) return rows;
  rows.reserve(rooms.size());
  const LTRoomSafetyReport report = EvaluateRoomSafety(project);
  // Each room's row of the check (rooms of a group share one), by record id.
  std::map<int, const LTRoomSafetyRow*> checkOf;
  for (const LTRoomSafetyRow& row : report.rows) {
    // Every member of a group maps to the same shared row. emplace keeps the first row found if an
    // id appears twice.
    for (const int member : row.memberIds) checkOf.emplace(member, &row);
  }
  // The units of each room, in the list's order, from one pass over the links.
  std::map<std::uint64_t, std::pair<int, std::string>> unitNames;
  for (Cls_QsIndPlacement* unit : project.GetIndoorPlacements()) {
    // Keyed by the unit's table and record id, the same pair the link records hold. The sequence
    // number is stored as well, to order each room's units.
    unitNames.emplace(RecordKeyOf(unit->TableId(), unit->RecordId()),
                      std::make_pair(unit->GetIuSeqNr(), unit->Name()));
  }
  std::map<int, std::vector<std::pair<int, std::string>>> unitsOf;
  CTDbObject::VisitAll(
      Cls_QsRoomUnit::kTableId,
      [&](const CTValueList& values) {
        // Only links whose first reference points to the room table are taken. Their second int is
        // then the room's record id.
        if (values.GetInt(Cls_QsRoomUnit::kRoom) != Cls_QsRoom::kTableId) return;
        const auto unit =
            unitNames.find(RecordKeyOf(values.GetInt(Cls_QsRoomUnit::kPlacement),
                                       values.GetInt(Cls_QsRoomUnit::kPlacement + 1)));
        // Links to units that are not this project's indoor units are skipped.
        if (unit == unitNames.end()) return;
        unitsOf[values.GetInt(Cls_QsRoomUnit::kRoom + 1)].push_back(unit->second);
      },
      &project.Factory());
  for (const auto& room : rooms) {
    LTRoomListRow row;
    row.recordId = room.recordId;
    // An unknown stored category reads as general occupancy, as the check reads it.
    const int occupancy = room.occupancy >= 0 && room.occupancy <= 2 ? room.occupancy : 0;
    std::string units;
    const auto linked = unitsOf.find(room.recordId);
    if (linked != unitsOf.end()) {
      std::vector<std::pair<int, std::string>>& names = linked->second;
      // The pairs sort by sequence number first, then by name, so units appear in the project's
      // order.
      std::sort(names.begin(), names.end());
      for (const auto& [order, name] : names) units += (units.empty() ? "" : ", ") + name;
    }
    std::string concentration;
    std::string limit;
    std::string result;
    const auto found = checkOf.find(room.recordId);
    if (found != checkOf.end()) {
      const LTRoomSafetyRow& check = *found->second;
      result = RoomVerdictText(check.verdict);
      // Concentration and limit are shown only for a pass or a fail. Any other verdict leaves
      // these cells empty.
      const bool checked =
          check.verdict == TRoomVerdict::kPass || check.verdict == TRoomVerdict::kFail;
      if (checked) {
        concentration = FormatNumber(0, 3, check.result.concentration);
        limit =
            check.result.rule == TRoomRule::kNoRestriction
                ? RoomRuleText(check.result.rule)
                : FormatNumber(0, 3, check.result.limit) + " " + RoomRuleText(check.result.rule);
        if (check.result.minArea > 0) {
          limit += ", " + UiText(TTextId::kRoomMinAreaShort) + " " +
                   FormatNumber(0, 2, check.result.minArea) + " " + UiText(TTextId::kRoomUnitM2);
        }
        row.state =
            check.verdict == TRoomVerdict::kPass ? TRoomListState::kPass : TRoomListState::kFail;
      }
      // A room the check reached without a pass or fail is marked kNotChecked. A room no circuit
      // reaches stays kNoCircuit.
      if (!checked && check.verdict != TRoomVerdict::kNoCircuit) {
        row.state = TRoomListState::kNotChecked;
      }
      row.detail = RoomGroupNote(check);
      if (check.verdict == TRoomVerdict::kFail) {
        // A failing row adds a measures line after the group note, with a line break only when a
        // note is already there.
        row.detail += (row.detail.empty() ? "" : "\n") + RoomMeasuresLine(check);
      }
    }
    row.cells = {room.name,
                 concentration,
                 limit,
                 result,
                 ListNumber(room.area, 1),
                 ListNumber(room.height, 2),
                 ListNumber(room.volume > 0 ? room.volume : room.area * room.height, 1),
                 std::string(1, kOccupancyLetters[occupancy]) +
                     (room.underground ? ", " + UiText(TTextId::kRoomUndergroundShort) : "") +
                     (room.exits ? ", " + UiText(TTextId::kRoomExitsShort) : ""),
                 room.group,
                 units};
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<std::string> SafetyStandardChoices(Cls_QsProject& project) {
  std::vector<std::string> choices = RefrigerantLimitStandards(&project.Factory());
  const std::string own = ProjectSafetyStandard(project);
  // The project's standard is put first only when the catalogue does not list it, so it never
  // appears twice.
  if (std::find(choices.begin(), choices.end(), own) == choices.end()) {
    choices.insert(choices.begin(), own);
  }
  return choices;
}
