// The room refrigerant check over a project: the rooms and the units serving them read from
// the store, the circuits' charges as the systems' last checks left them, the rules of
// RoomSafetyRules.cpp, and the warnings on the units.

#include "design/safety/RoomSafety.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>

#include "catalogue/IndoorUnits.h"
#include "catalogue/RefrigerantLimits.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "design/model/QsRooms.h"
#include "design/model/ValueFormat.h"
#include "i18n/MessageNumbers.h"
#include "i18n/TextCase.h"
#include "objectstore/BaseFactory.h"
#include "objectstore/ValueList.h"

namespace {

std::uint64_t RoomRecordKey(int tableId, int recordId) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(tableId)) << 32) |
         static_cast<std::uint32_t>(recordId);
}

bool Plausible(double value, double maximum) {
  return std::isfinite(value) && value >= 0 && value <= maximum;
}

// One stored room as the check reads it.
struct LTRoomRecord {
  int recordId = 0;
  std::string name;
  std::string group;
  double area = 0;
  double volume = 0;  // 0: unknown
  bool valid = true;  // every stored value possible
  bool underground = false;
  bool exits = false;
  int occupancy = 0;
  double opening = 0;  // m², 0: not given (or impossible)
};

LTRoomRecord ReadRoom(const CTValueList& values) {
  LTRoomRecord r;
  r.recordId = values.Id();
  r.name = values.GetBytes(Cls_QsRoom::kName);
  r.group = values.GetBytes(Cls_QsRoom::kGroup);
  const double area = values.GetDouble(Cls_QsRoom::kArea);
  const double height = values.GetDouble(Cls_QsRoom::kHeight);
  const double volume = values.GetDouble(Cls_QsRoom::kVolume);
  r.valid = Plausible(area, kRoomMaxArea) && Plausible(height, kRoomMaxHeight) &&
            Plausible(volume, kRoomMaxVolume);
  if (r.valid) {
    r.area = area;
    r.volume = volume > 0 ? volume : area * height;
  }
  r.underground = values.GetBool(Cls_QsRoom::kUnderground);
  r.exits = values.GetBool(Cls_QsRoom::kExits) && !r.underground;
  const int occupancy = values.GetInt(Cls_QsRoom::kOccupancy);
  r.occupancy = occupancy >= 0 && occupancy <= static_cast<int>(TRoomOccupancy::kC) ? occupancy : 0;
  const double opening = values.GetDouble(Cls_QsRoom::kOpening);
  r.opening = Plausible(opening, kRoomMaxArea) ? opening : 0;
  return r;
}

// Whether the reference pair at field names the record.
bool RefersTo(const CTValueList& values, int field, const CTDbObject& record) {
  return values.GetInt(field) == record.TableId() && values.GetInt(field + 1) == record.RecordId();
}

// The release height of each indoor family by its code, read once per check.
std::map<std::string, double> ReleaseHeights(CTBaseFactory& factory) {
  std::map<std::string, double> heights;
  for (const auto& object : CTDbObject::AllObjects(Cls_IndFamily::kTableId, false, &factory)) {
    if (auto* family = dynamic_cast<Cls_IndFamily*>(object.get())) {
      heights.emplace(LowerText(family->Short()), ReleaseHeightOfMounting(family->GetMounting()));
    }
  }
  return heights;
}

std::string Rounded(double value, double step) {
  return FormatGeneralNumber(std::round(value / step) * step);
}

// The warning a row gives its units: number and second text; number 0 for none.
std::pair<int, std::string> RowWarning(const LTRoomSafetyRow& row,
                                       const LTRoomSafetyReport& report) {
  switch (row.verdict) {
    case TRoomVerdict::kFail:
      if (row.result.rule == TRoomRule::kChargeBound) {
        return {kMsgRoomChargeBound, Rounded(row.result.allowedCharge, 0.01)};
      }
      if (row.result.rule == TRoomRule::kAnnexGg || row.result.rule == TRoomRule::kSafetyFactor) {
        return {kMsgRoomArea, Rounded(row.area, 0.01) + " < " + Rounded(row.result.minArea, 0.01)};
      }
      return {kMsgRoomConcentration,
              Rounded(row.result.concentration, 0.001) + " > " + Rounded(row.result.limit, 0.001)};
    case TRoomVerdict::kNoVolume:
      return {kMsgRoomNoVolume, {}};
    case TRoomVerdict::kNoArea:
      return {kMsgRoomNoArea, report.refrigerant};
    case TRoomVerdict::kNoLimits:
      return {kMsgRoomNoLimits, report.standard};
    default:
      return {0, {}};
  }
}

// The rows of the rooms read, each group joined into one unless it is kept apart for the
// reason given (by its name in lower case); for each row its members, the input its rules were
// applied to, and which rooms a unit serves.
struct LTRows {
  std::vector<std::vector<const LTRoomRecord*>> members;
  std::vector<LTRoomRuleInput> inputs;
  std::set<int> served;
};

LTRows EvaluateRows(Cls_QsProject& project, LTRoomSafetyReport& report,
                    const std::vector<LTRoomRecord>& rooms,
                    const std::map<std::string, TGroupJoin>& apart) {
  CTBaseFactory& factory = project.Factory();
  LTRows result;
  std::vector<std::vector<const LTRoomRecord*>>& members = result.members;
  std::vector<LTRoomRuleInput>& inputs = result.inputs;
  std::set<int>& served = result.served;
  report.rows.clear();
  std::unordered_map<int, std::size_t> rowOfRoom;
  rowOfRoom.reserve(rooms.size());
  std::map<std::string, std::size_t> rowOfGroup;
  members.reserve(rooms.size());
  report.rows.reserve(rooms.size());
  for (const LTRoomRecord& room : rooms) {
    std::size_t row = members.size();
    // Group names are one whatever their case, as room names are.
    const std::string group = LowerText(room.group);
    const auto keptApart = apart.find(group);
    if (!room.group.empty() && keptApart == apart.end()) {
      row = rowOfGroup.emplace(group, members.size()).first->second;
    }
    if (row == members.size()) {
      members.emplace_back();
      report.rows.emplace_back();
      LTRoomSafetyRow& added = report.rows.back();
      added.group = room.group;
      if (!room.group.empty()) {
        added.join = keptApart == apart.end() ? TGroupJoin::kJoined : keptApart->second;
      }
    }
    members[row].push_back(&room);
    rowOfRoom.emplace(room.recordId, row);
  }

  // The units of each row, in the order of the links.
  std::unordered_map<std::uint64_t, Cls_QsIndPlacement*> units;
  units.reserve(project.GetPlacements().size());
  for (const auto& placement : project.GetPlacements()) {
    if (auto* unit = dynamic_cast<Cls_QsIndPlacement*>(placement.get())) {
      units.emplace(RoomRecordKey(unit->TableId(), unit->RecordId()), unit);
    }
  }
  struct LTLink {
    std::size_t row;
    int unitSeqNr;
    int seqNr;
    int recordId;
    int roomId;
    Cls_QsIndPlacement* unit;
    double releaseHeight;  // given for this room, else 0
  };
  std::vector<LTLink> links;
  // A stored release height that no room can have leaves its room unchecked, as an impossible
  // area or volume does (warning 10144), rather than computed on.
  std::vector<bool> heightsPossible(report.rows.size(), true);
  CTDbObject::VisitAll(
      Cls_QsRoomUnit::kTableId,
      [&](const CTValueList& values) {
        if (values.GetInt(Cls_QsRoomUnit::kRoom) != Cls_QsRoom::kTableId) return;
        const auto row = rowOfRoom.find(values.GetInt(Cls_QsRoomUnit::kRoom + 1));
        const auto unit = units.find(RoomRecordKey(values.GetInt(Cls_QsRoomUnit::kPlacement),
                                                   values.GetInt(Cls_QsRoomUnit::kPlacement + 1)));
        if (row == rowOfRoom.end() || unit == units.end()) return;
        const double height = values.GetDouble(Cls_QsRoomUnit::kReleaseHeight);
        const bool possible = Plausible(height, kRoomMaxHeight);
        if (!possible) heightsPossible[row->second] = false;
        links.push_back({row->second, unit->second->GetIuSeqNr(),
                         values.GetInt(Cls_QsRoomUnit::kSeqNr), values.Id(),
                         values.GetInt(Cls_QsRoomUnit::kRoom + 1), unit->second,
                         possible ? height : 0});
      },
      &factory);
  std::sort(links.begin(), links.end(), [](const LTLink& a, const LTLink& b) {
    if (a.unitSeqNr != b.unitSeqNr) return a.unitSeqNr < b.unitSeqNr;
    return a.seqNr != b.seqNr ? a.seqNr < b.seqNr : a.recordId < b.recordId;
  });
  // The release height each unit has in each row: where given for one of the row's rooms, the
  // lowest of those; otherwise its family's mounting.
  std::vector<std::map<Cls_QsIndPlacement*, double>> givenHeights(report.rows.size());
  for (const LTLink& link : links) {
    served.insert(link.roomId);
    std::vector<Cls_QsIndPlacement*>& list = report.rows[link.row].units;
    if (std::find(list.begin(), list.end(), link.unit) == list.end()) list.push_back(link.unit);
    if (link.releaseHeight > 0) {
      auto [it, added] = givenHeights[link.row].emplace(link.unit, link.releaseHeight);
      if (!added) it->second = std::min(it->second, link.releaseHeight);
    }
  }

  const std::map<std::string, double> heights = ReleaseHeights(factory);
  inputs.assign(report.rows.size(), LTRoomRuleInput{});
  for (std::size_t i = 0; i < report.rows.size(); ++i) {
    LTRoomSafetyRow& row = report.rows[i];
    bool valid = heightsPossible[i];
    bool volumeKnown = true;
    bool areaKnown = true;
    row.occupancy = static_cast<int>(TRoomOccupancy::kC);
    row.aboveGroundWithExits = true;
    for (const LTRoomRecord* room : members[i]) {
      row.name += (row.name.empty() ? "" : " + ") + room->name;
      row.members.push_back(room->name);
      row.memberIds.push_back(room->recordId);
      valid = valid && room->valid;
      volumeKnown = volumeKnown && room->volume > 0;
      areaKnown = areaKnown && room->area > 0;
      row.volume += room->volume;
      row.area += room->area;
      row.underground = row.underground || room->underground;
      row.occupancy = std::min(row.occupancy, room->occupancy);
      row.aboveGroundWithExits = row.aboveGroundWithExits && room->exits;
      row.openings.push_back(room->opening);
    }
    if (!valid || !volumeKnown) row.volume = 0;
    if (!valid || !areaKnown) row.area = 0;

    // The circuits: the systems of the units with refrigerant piping, each once; the release
    // height of the lowest of those units.
    for (Cls_QsIndPlacement* unit : row.units) {
      if (!unit->HasPipingNode()) continue;
      Cls_QsOutPlacement* system = unit->GetOutdoorSystem();
      if (!system) continue;
      const auto height = heights.find(LowerText(unit->GetFamily()));
      const auto given = givenHeights[i].find(unit);
      // A family the catalogue does not know is taken at the lowest release height; a height
      // given for the room (a duct's lowest opening) counts instead, never below the floor's.
      const double h0 = given != givenHeights[i].end()
                            ? std::max(given->second, kReleaseHeightFloor)
                        : height != heights.end() ? height->second
                                                  : kReleaseHeightFloor;
      row.releaseHeight = row.releaseHeight == 0 ? h0 : std::min(row.releaseHeight, h0);
      const std::string systemName = system->Name();
      const bool listed =
          std::any_of(row.circuits.begin(), row.circuits.end(),
                      [&](const LTRoomCircuit& c) { return c.system == systemName; });
      if (listed) continue;
      const LTCircuitCharge& charge = system->CircuitCharge();
      row.circuits.push_back({systemName, charge.known, charge.Total(), charge.estimated});
    }
    bool chargesKnown = true;
    for (std::size_t c = 0; c < row.circuits.size(); ++c) {
      chargesKnown = chargesKnown && row.circuits[c].known;
      if (row.circuits[c].charge > row.circuits[row.governing].charge) row.governing = c;
    }

    const bool anyChargeKnown = std::any_of(row.circuits.begin(), row.circuits.end(),
                                            [](const LTRoomCircuit& c) { return c.known; });
    if (row.circuits.empty()) {
      row.verdict = TRoomVerdict::kNoCircuit;
    } else if (!anyChargeKnown) {
      // Only circuits whose systems carry their own error: nothing to check yet, and the room
      // adds no warning of its own (its volume or area matter once a charge is known).
      row.verdict = TRoomVerdict::kChargeUnknown;
    } else if (!report.hasLimits) {
      row.verdict = TRoomVerdict::kNoLimits;
    } else if (!valid || !volumeKnown) {
      row.verdict = TRoomVerdict::kNoVolume;
    } else if (report.limits.areaRule && report.limits.lowerFlammabilityLimit > 0 && !areaKnown) {
      row.verdict = TRoomVerdict::kNoArea;
    } else if (!chargesKnown) {
      row.verdict = TRoomVerdict::kChargeUnknown;
    } else {
      LTRoomRuleInput& input = inputs[i];
      input.volume = row.volume;
      input.area = row.area;
      input.releaseHeight = row.releaseHeight;
      input.charge = row.circuits[row.governing].charge;
      input.underground = row.underground;
      input.aboveGroundWithExits = row.aboveGroundWithExits;
      input.occupancy = row.occupancy;
      row.result = ApplyRoomRules(input, report.limits);
      row.verdict = row.result.passes ? TRoomVerdict::kPass : TRoomVerdict::kFail;
    }
  }
  return result;
}

}  // namespace

bool IsRoomSafetyMessage(int number) {
  return (number >= kMsgRoomConcentration && number <= kMsgRoomNoLimits) ||
         number == kMsgRoomChargeBound;
}

LTRoomSafetyReport EvaluateRoomSafety(Cls_QsProject& project) {
  LTRoomSafetyReport report;
  if (!project.IsStored()) return report;
  CTBaseFactory& factory = project.Factory();
  report.standard = ProjectSafetyStandard(project);
  const LTRecordRef refrigerant = project.GetRefrigerantRef();
  if (refrigerant.IsSet()) {
    if (CTDbObject* stored =
            CTDbObject::CachedObject(refrigerant.tableId, refrigerant.recordId, &factory)) {
      report.refrigerant = stored->Name();
    }
  }
  report.hasLimits = FindRefrigerantLimit(report.standard, refrigerant, report.limits, &factory);

  // The rooms, and the rows they make: a room alone, or the first room of its group.
  // The records are read as stored, without objects: the check runs on every recalculation.
  std::vector<LTRoomRecord> rooms;
  CTDbObject::VisitAll(
      Cls_QsRoom::kTableId,
      [&](const CTValueList& values) {
        if (RefersTo(values, Cls_QsRoom::kProject, project)) rooms.push_back(ReadRoom(values));
      },
      &factory);
  if (rooms.empty()) return report;
  // A group stands as one room only when each of its rooms has its permanent opening, as large
  // as the room alone asks of it (the measure of natural ventilation): otherwise its rooms are
  // checked each alone.
  std::map<std::string, TGroupJoin> apart;
  for (const LTRoomRecord& room : rooms) {
    if (!room.group.empty() && !(room.opening > 0)) {
      apart.emplace(LowerText(room.group), TGroupJoin::kOpeningMissing);
    }
  }
  LTRows rows = EvaluateRows(project, report, rooms, apart);
  std::map<int, double> needed;  // by room record id
  bool keptApart = false;
  for (std::size_t i = 0; i < report.rows.size(); ++i) {
    const LTRoomSafetyRow& row = report.rows[i];
    if (row.join != TGroupJoin::kJoined) continue;
    if (row.verdict != TRoomVerdict::kPass && row.verdict != TRoomVerdict::kFail) continue;
    TGroupJoin reason = TGroupJoin::kJoined;
    for (const LTRoomRecord* room : rows.members[i]) {
      // A room no unit serves takes the refrigerant through the opening: only its own opening
      // is asked of it. A room with a unit needs the opening its charge asks for when alone.
      if (rows.served.count(room->recordId) == 0) continue;
      LTRoomRuleInput alone = rows.inputs[i];
      alone.volume = room->volume;
      alone.area = room->area;
      alone.underground = room->underground;
      alone.aboveGroundWithExits = room->exits;
      alone.occupancy = room->occupancy;
      if (!(alone.volume > 0)) continue;
      const LTRoomRuleResult result = ApplyRoomRules(alone, report.limits);
      if (result.passes || result.rule == TRoomRule::kChargeBound) continue;
      if (!result.measures.openingAccepted) {
        reason = TGroupJoin::kUnderground;
        continue;
      }
      needed[room->recordId] = result.measures.openingArea;
      if (room->opening < result.measures.openingArea - 1e-9 && reason == TGroupJoin::kJoined) {
        reason = TGroupJoin::kOpeningTooSmall;
      }
    }
    if (reason != TGroupJoin::kJoined) {
      apart.emplace(LowerText(row.group), reason);
      keptApart = true;
    }
  }
  if (keptApart) rows = EvaluateRows(project, report, rooms, apart);
  for (LTRoomSafetyRow& row : report.rows) {
    if (row.join == TGroupJoin::kJoined || row.join == TGroupJoin::kAlone) continue;
    const auto need = needed.find(row.memberIds.front());
    if (need != needed.end()) row.openingNeeded = need->second;
  }
  return report;
}

std::vector<Cls_QsIndPlacement*> ApplyRoomWarnings(Cls_QsProject& project,
                                                   const LTRoomSafetyReport& report) {
  // The room warnings before, to tell which units changed.
  std::map<Cls_QsIndPlacement*, std::string> before;
  for (const auto& placement : project.GetPlacements()) {
    if (!IsRoomSafetyMessage(placement->GetErrorNumber())) continue;
    if (auto* unit = dynamic_cast<Cls_QsIndPlacement*>(placement.get())) {
      before[unit] = unit->GetErrorText();
    }
    placement->ClearError();
  }
  std::vector<Cls_QsIndPlacement*> changed;
  for (const LTRoomSafetyRow& row : report.rows) {
    const auto [number, detail] = RowWarning(row, report);
    if (number == 0) continue;
    for (Cls_QsIndPlacement* unit : row.units) {
      if (unit->HasError() || unit->HasWarning()) continue;
      unit->SetError(number, row.name, Cls_QsDevicePlacement::kWarning, detail);
      const auto was = before.find(unit);
      if (was == before.end()) {
        changed.push_back(unit);
      } else {
        if (was->second != unit->GetErrorText()) changed.push_back(unit);
        before.erase(was);
      }
    }
  }
  // Warned before and not now.
  for (const auto& [unit, text] : before) changed.push_back(unit);
  return changed;
}
