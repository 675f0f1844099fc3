// The JSON form of the check report (keys in docs/design-format.md). Numbers are rounded to the
// precision the values have in the design (0.001 kW, 0.01 m, 0.1 mm, 0.0001 for factors, 0.001
// kg), so that the output does not change with the last bits of a calculation.

#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/CheckReport.h"
#include "platform/CodePage.h"

namespace {

using TJson = nlohmann::ordered_json;

// Rounds half away from zero at the given number of decimals, and turns infinities and NaN into
// JSON null instead of a number. Example: 12.34567 with 3 decimals gives 12345.67, which rounds to
// 12346 and comes back as 12.346. A small negative value such as -0.0004 rounds to -0.0, which
// compares equal to 0 and is replaced by a plain 0.0.
TJson Rounded(double value, int decimals) {
  if (!std::isfinite(value)) return TJson();
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(value * scale) / scale;
  return rounded == 0 ? 0.0 : rounded;  // no "-0.0"
}

// An empty string is written as JSON null and any other text as a JSON string, so an absent value
// never appears as "".
TJson TextOrNull(const std::string& text) {
  return text.empty() ? TJson() : TJson(text);
}

const char* CheckFamilyKey(int family) {
  // Only 0 and 1 have keys of their own; any other value, negative ones included, is written as
  // "cooling_only".
  return family == 0 ? "heat_recovery" : family == 1 ? "heat_pump" : "cooling_only";
}

// A joint has no name of its own, so it is written as a two-element "between" array of its branch
// heads. Every other kind gets a "name" key, and both take their texts through Utf8FromCp1251.
TJson Element(const LTPipingElement& e) {
  TJson json;
  json["kind"] = PipingKindName(e.kind);
  if (e.kind == LTPipingElement::Kind::kJoint) {
    json["between"] = {Utf8FromCp1251(e.first), Utf8FromCp1251(e.second)};
  } else {
    json["name"] = Utf8FromCp1251(e.name);
  }
  return json;
}

// Severity follows the sign of the level: any negative level is a "warning", and zero or above is
// an "error". The raw level is written as well. Example: level -1 gives "warning", level 0 gives
// "error".
TJson Message(const LTCheckMessage& m) {
  TJson json;
  json["element"] = m.element;
  json["number"] = m.number;
  json["level"] = m.level;
  json["severity"] = m.level < 0 ? "warning" : "error";
  json["text"] = m.text;
  return json;
}

// Always returns an array, which is empty when there are no messages, so message keys are never
// null.
TJson Messages(const std::vector<LTCheckMessage>& messages) {
  TJson list = TJson::array();
  for (const LTCheckMessage& m : messages) list.push_back(Message(m));
  return list;
}

// Each of the three capacities is rounded to 0.001 kW.
TJson Capacities(const LTCheckCapacities& c) {
  TJson json;
  json["cooling_total_kW"] = Rounded(c.coolingTotal, 3);
  json["cooling_sensible_kW"] = Rounded(c.coolingSensible, 3);
  json["heating_kW"] = Rounded(c.heating, 3);
  return json;
}

// ordered_json keeps insertion order, so the order of the assignments below is the order of the
// keys in the output. Optional values (model, combination, heating) are written as null rather
// than left out, so every system object has the same keys.
TJson System(const LTCheckSystem& s) {
  TJson json;
  json["name"] = s.name;
  json["series"] = s.series;
  json["family"] = CheckFamilyKey(s.family);
  json["model"] = TextOrNull(s.model);
  json["manual_piping"] = s.manualPiping;
  json["lengths_from_floors"] = s.lengthsFromFloors;
  // The outdoor unit's height above the highest and the lowest indoor unit, where laid out.
  json["height_above_highest_indoor_m"] =
      s.heightsKnown ? Rounded(s.outdoorHeight - s.highestIndoor, 2) : TJson();
  // Example: outdoor unit at 12.0 m, highest indoor at 9.5 m and lowest at 0.0 m give 2.5 and
  // 12.0. The values are negative where the outdoor unit stands lower.
  json["height_above_lowest_indoor_m"] =
      s.heightsKnown ? Rounded(s.outdoorHeight - s.lowestIndoor, 2) : TJson();
  json["capacity_index"] = Rounded(s.capacityIndex, 3);
  // The index at 100 % is written only when a model is chosen; without one it is null, while
  // capacity_index is always written.
  json["index_at_100"] = s.model.empty() ? TJson() : Rounded(s.indexAt100, 3);
  json["combination_pct"] = s.combination ? Rounded(*s.combination, 1) : TJson();
  json["cooling_outdoor_db_C"] = Rounded(s.coolingOutdoor, 2);
  json["cooling_kW"] = Rounded(s.cooling, 3);
  // The heating outdoor temperature goes with the heating capacity: both are null when s.heating
  // holds no value.
  json["heating_outdoor_db_C"] = s.heating ? Rounded(s.heatingOutdoor, 2) : TJson();
  json["heating_kW"] = s.heating ? Rounded(*s.heating, 3) : TJson();
  TJson pipes = TJson::array();
  for (const LTCheckPipe& p : s.pipes) {
    TJson pipe;
    pipe["from"] = Element(p.from);
    pipe["to"] = Element(p.to);
    pipe["length_m"] = Rounded(p.length, 2);
    pipe["pipes"] = p.pipeCount;
    // pipeCount 0 means no sizes, so liquid and suction are null. The discharge size is written
    // only for three pipes. Example: pipeCount 2 gives liquid and suction, with discharge null.
    pipe["liquid_mm"] = p.pipeCount ? Rounded(p.liquid, 1) : TJson();
    pipe["suction_mm"] = p.pipeCount ? Rounded(p.suction, 1) : TJson();
    pipe["discharge_mm"] = p.pipeCount == 3 ? Rounded(p.discharge, 1) : TJson();
    pipe["reducer"] = p.reducer;
    pipe["sized_up"] = p.sizedUp;
    pipe["size_text"] = p.sizeText;
    pipe["fitting"] = TextOrNull(p.fitting);
    pipes.push_back(std::move(pipe));
  }
  json["pipes"] = std::move(pipes);
  TJson units = TJson::array();
  for (const LTCheckUnitPiping& u : s.unitPiping) {
    TJson unit;
    unit["name"] = u.name;
    unit["actual_m"] = Rounded(u.actual, 2);
    unit["equivalent_m"] = Rounded(u.equivalent, 2);
    unit["effective_m"] = Rounded(u.effective, 2);
    unit["cooling_factor"] = Rounded(u.coolingFactor, 4);
    unit["heating_factor"] = Rounded(u.heatingFactor, 4);
    units.push_back(std::move(unit));
  }
  json["indoor_piping"] = std::move(units);
  // Without entered lengths the additional charge is not known: null, with the estimate the room
  // check uses in keys of its own.
  json["additional_charge_kg"] = s.manualPiping ? Rounded(s.additionalCharge, 3) : TJson();
  json["factory_charge_kg"] = Rounded(s.baseCharge, 3);
  json["total_charge_kg"] =
      s.manualPiping ? Rounded(s.baseCharge + s.additionalCharge, 3) : TJson();
  // The estimate keys depend only on whether an estimate exists, not on manualPiping, so they can
  // appear next to entered-length charges.
  json["additional_charge_estimate_kg"] =
      s.additionalEstimate ? Rounded(*s.additionalEstimate, 3) : TJson();
  json["total_charge_estimate_kg"] =
      s.additionalEstimate ? Rounded(s.baseCharge + *s.additionalEstimate, 3) : TJson();
  json["messages"] = Messages(s.messages);
  // Both message lists are always arrays, possibly empty.
  json["piping_check"] = Messages(s.pipingErrors);
  return json;
}

// Only "indoor" and "dx_coil" units carry loads, so required and available capacities are objects
// for them and null for every other kind. error is null when the unit has none.
TJson Unit(const LTCheckUnit& u) {
  TJson json;
  json["name"] = u.name;
  json["kind"] = u.kind;
  json["system"] = TextOrNull(u.system);
  json["model"] = TextOrNull(u.model);
  json["manual"] = u.manual;
  const bool loads = u.kind == "indoor" || u.kind == "dx_coil";
  json["required"] = loads ? Capacities(u.required) : TJson();
  json["available"] = loads ? Capacities(u.available) : TJson();
  json["error"] = u.error ? Message(*u.error) : TJson();
  return json;
}

// Each enumerator has its own case; the trailing "" is reached only for a value outside the
// enumeration.
const char* RuleKey(TRoomRule rule) {
  switch (rule) {
    case TRoomRule::kNoRestriction:
      return "no_restriction";
    case TRoomRule::kPracticalLimit:
      return "practical_limit";
    case TRoomRule::kToxicityLimit:
      return "toxicity_limit";
    case TRoomRule::kAnnexGg:
      return "annex_gg";
    case TRoomRule::kSafetyFactor:
      return "annex_gg_sf";
    case TRoomRule::kChargeBound:
      return "charge_bound";
  }
  return "";
}

const char* VerdictKey(TRoomVerdict verdict) {
  switch (verdict) {
    case TRoomVerdict::kPass:
      return "pass";
    case TRoomVerdict::kFail:
      return "fail";
    case TRoomVerdict::kNoCircuit:
      return "no_circuit";
    case TRoomVerdict::kChargeUnknown:
      return "charge_unknown";
    case TRoomVerdict::kNoVolume:
      return "no_volume";
    case TRoomVerdict::kNoArea:
      return "no_area";
    case TRoomVerdict::kNoLimits:
      return "no_limits";
  }
  return "";
}

// Zero, negative and NaN values (NaN fails value > 0) become null; positive ones are rounded.
// Example: area 0 gives null, and 12.345 with 2 decimals gives 12.35.
TJson PositiveOrNull(double value, int decimals) {
  return value > 0 ? Rounded(value, decimals) : TJson();
}

TJson Safety(const LTCheckReport& r) {
  TJson json;
  json["standard"] = r.safetyStandard;
  // The standard is always written; without known limits the "limits" object is null, and the
  // function returns before reading safetyLimits.
  if (!r.hasSafetyLimits) {
    json["limits"] = TJson();
    return json;
  }
  const LTRefrigerantLimit& l = r.safetyLimits;
  TJson limits;
  limits["safety_class"] = l.safetyClass;
  limits["practical_limit_kg_m3"] = Rounded(l.practicalLimit, 4);
  limits["toxicity_limit_kg_m3"] = Rounded(l.toxicityLimit, 4);
  // A lower flammability limit that is not positive is written as null.
  limits["lfl_kg_m3"] = PositiveOrNull(l.lowerFlammabilityLimit, 4);
  limits["area_rule"] = l.areaRule;
  json["limits"] = std::move(limits);
  return json;
}

// How a room of a group stands: joined with the others, or kept apart and why.
const char* GroupJoinKey(TGroupJoin join) {
  // Every value without a case of its own, including a standalone room, gives "alone".
  switch (join) {
    case TGroupJoin::kJoined:
      return "joined";
    case TGroupJoin::kOpeningMissing:
      return "opening_missing";
    case TGroupJoin::kOpeningTooSmall:
      return "opening_too_small";
    case TGroupJoin::kUnderground:
      return "lowest_underground_floor";
    default:
      return "alone";
  }
}

TJson Room(const LTCheckRoom& room) {
  TJson json;
  json["name"] = room.name;
  json["group"] = TextOrNull(room.group);
  // group_join is written only for a room that belongs to a group; otherwise it is null.
  json["group_join"] = room.group.empty() ? TJson() : TJson(GroupJoinKey(room.join));
  json["rooms"] = room.members;
  TJson openings = TJson::array();
  // Openings that are not positive stay in the array as null, so each position still matches its
  // opening.
  for (double opening : room.openings) openings.push_back(PositiveOrNull(opening, 4));
  json["opening_areas_m2"] = std::move(openings);
  json["opening_needed_m2"] = PositiveOrNull(room.openingNeeded, 2);
  json["area_m2"] = PositiveOrNull(room.area, 2);
  json["volume_m3"] = PositiveOrNull(room.volume, 2);
  json["lowest_underground_floor"] = room.underground;
  json["above_ground_with_exits"] = room.aboveGroundWithExits;
  // The occupancy number is written as a letter counted from 'A': 0 gives "A", 1 gives "B", 2
  // gives "C".
  json["occupancy"] = std::string(1, static_cast<char>('A' + room.occupancy));
  json["release_height_m"] = PositiveOrNull(room.releaseHeight, 2);
  TJson circuits = TJson::array();
  for (const LTCheckRoomCircuit& c : room.circuits) {
    circuits.push_back({{"system", c.system},
                        {"charge_kg", c.charge ? Rounded(*c.charge, 3) : TJson()},
                        {"estimated", c.estimated}});
  }
  json["circuits"] = std::move(circuits);
  json["result"] = VerdictKey(room.verdict);
  // Only pass and fail verdicts carry computed check values. For the others (no circuit, unknown
  // charge, missing volume, area or limits), "check" is null and the function returns before
  // room.result is read.
  const bool checked = room.verdict == TRoomVerdict::kPass || room.verdict == TRoomVerdict::kFail;
  if (!checked) {
    json["check"] = TJson();
    return json;
  }
  const LTRoomRuleResult& r = room.result;
  TJson check;
  // room.governing indexes room.circuits. A governing charge that holds no value is written as 0.
  check["system"] = room.circuits[room.governing].system;
  check["charge_kg"] = Rounded(room.circuits[room.governing].charge.value_or(0), 3);
  check["concentration_kg_m3"] = Rounded(r.concentration, 4);
  check["rule"] = RuleKey(r.rule);
  // Without a restriction there is neither a limit nor an allowed charge.
  const bool limited = r.rule != TRoomRule::kNoRestriction;
  check["limit_kg_m3"] = limited ? Rounded(r.limit, 4) : TJson();
  check["allowed_charge_kg"] = limited ? Rounded(r.allowedCharge, 3) : TJson();
  check["min_area_m2"] = PositiveOrNull(r.minArea, 2);
  check["margin_pct"] = Rounded(r.margin, 1);
  // Measures are written only for a failed room; a passing room gets a null "measures" key.
  if (room.verdict == TRoomVerdict::kFail) {
    const LTRoomMeasures& m = r.measures;
    TJson measures;
    measures["leak_detection"] = {{"accepted", m.detectionAccepted},
                                  {"limit_kg_m3", Rounded(m.detectionLimit, 4)},
                                  {"passes", m.detectionPasses}};
    measures["natural_ventilation"] = {
        {"accepted", m.openingAccepted},
        {"adjacent_volume_m3", Rounded(m.adjacentVolume, 2)},
        // Null where the floor area does not count.
        {"adjacent_area_m2", m.areaRule ? Rounded(m.adjacentArea, 2) : TJson()},
        {"opening_area_m2", Rounded(m.openingArea, 2)},
        // Null where no upper opening is asked.
        {"upper_opening_area_m2", PositiveOrNull(m.upperOpeningArea, 2)}};
    measures["shut_off_valves"] = {{"max_section_charge_kg", Rounded(m.sectionCharge, 3)}};
    measures["mechanical_ventilation"] = {{"airflow_m3_h", Rounded(m.airflow, 1)}};
    check["measures"] = std::move(measures);
  } else {
    check["measures"] = TJson();
  }
  json["check"] = std::move(check);
  return json;
}

}  // namespace

// Writes one JSON object. The format name and version come first, then the project, systems,
// units, safety, rooms and messages. dump(2) indents by two spaces, and a newline ends the output.
void WriteCheckJson(const LTCheckReport& r, std::ostream& out) {
  TJson json;
  json["format"] = "qrnsolvo-check";
  json["version"] = 1;
  TJson project;
  project["name"] = r.name;
  project["reference"] = r.reference;
  project["client"] = r.client;
  project["address"] = r.address;
  project["refrigerant"] = TextOrNull(r.refrigerant);
  project["central_controller"] = TextOrNull(r.centralController);
  project["management_system"] = TextOrNull(r.managementSystem);
  json["project"] = std::move(project);
  TJson controllers = TJson::array();
  for (const LTCheckController& c : r.centralControllers) {
    controllers.push_back({{"model", c.model}, {"quantity", c.quantity}});
  }
  json["central_controllers"] = std::move(controllers);
  // A central error number of 0 means no error and gives null; any other number writes an object
  // with the number and its text.
  json["central_control_error"] =
      r.centralErrorNumber ? TJson{{"number", r.centralErrorNumber}, {"text", r.centralErrorText}}
                           : TJson();
  TJson systems = TJson::array();
  for (const LTCheckSystem& s : r.systems) systems.push_back(System(s));
  json["systems"] = std::move(systems);
  TJson units = TJson::array();
  for (const LTCheckUnit& u : r.units) units.push_back(Unit(u));
  json["indoor_units"] = std::move(units);
  json["refrigerant_safety"] = Safety(r);
  TJson rooms = TJson::array();
  for (const LTCheckRoom& room : r.rooms) rooms.push_back(Room(room));
  json["rooms"] = std::move(rooms);
  json["unconnected_messages"] = Messages(r.otherMessages);
  TJson repairs = TJson::array();
  // Repairs carry only number and text; element and level are not written for them.
  for (const LTCheckMessage& m : r.repairs) {
    repairs.push_back({{"number", m.number}, {"text", m.text}});
  }
  json["repairs"] = std::move(repairs);
  // The error and warning counts are copied as the report holds them, not counted from the message
  // lists here.
  json["errors"] = r.errors;
  json["warnings"] = r.warnings;
  out << json.dump(2) << '\n';
}
