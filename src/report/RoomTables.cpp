/*
 * Builds the room safety section of the report. RoomSafetySection evaluates the project's rooms
 * and turns each row into one line of a nine-column table under two fixed header rows, one of
 * captions and one of units. While doing so it collects group notes and measure lines, and sets
 * the section's note when any circuit charge is estimated. The smaller helpers map verdicts, rules
 * and group joins to interface texts, and format every figure through RoomNumber.
 */
#include "report/RoomTables.h"

#include <cstddef>
#include <cstdint>

#include "design/model/QsProject.h"
#include "design/safety/RoomSafety.h"
#include "diagrams/DesignContext.h"
#include "i18n/NumberText.h"
#include "i18n/ProgramIdentity.h"
#include "i18n/ProgramTexts.h"

namespace {

// Formats a value with the given count of decimals; each room figure in the table and the notes
// goes through here.
std::string RoomNumber(double value, int decimals) {
  return FormatNumber(0, decimals, value);
}

// The lines of a cell, one per item.
std::string RoomLines(const std::vector<std::string>& items) {
  std::string text;
  // Items are joined with CRLF, with no separator before the first: {"A", "B"} gives "A\r\nB", and
  // an empty list gives an empty cell.
  for (const std::string& item : items) text += (text.empty() ? "" : "\r\n") + item;
  return text;
}

}  // namespace

std::string RoomRuleText(TRoomRule rule) {
  switch (rule) {
    case TRoomRule::kNoRestriction:
      return UiText(TTextId::kRoomRuleNoRestriction);
    case TRoomRule::kPracticalLimit:
      return UiText(TTextId::kRoomRulePractical);
    case TRoomRule::kToxicityLimit:
      return UiText(TTextId::kRoomRuleToxicity);
    case TRoomRule::kAnnexGg:
      return UiText(TTextId::kRoomRuleAnnexGg);
    case TRoomRule::kSafetyFactor:
      return UiText(TTextId::kRoomRuleSafetyFactor);
    case TRoomRule::kChargeBound:
      return UiText(TTextId::kRoomRuleChargeBound);
  }
  // Reached only for a value outside the listed enumerators, which yields an empty text.
  return {};
}

std::string RoomVerdictText(TRoomVerdict verdict) {
  switch (verdict) {
    case TRoomVerdict::kPass:
      return UiText(TTextId::kRoomPass);
    case TRoomVerdict::kFail:
      return UiText(TTextId::kRoomFail);
    case TRoomVerdict::kNoCircuit:
      return UiText(TTextId::kRoomNoCircuit);
    case TRoomVerdict::kChargeUnknown:
      return UiText(TTextId::kRoomChargeUnknown);
    case TRoomVerdict::kNoVolume:
      return UiText(TTextId::kRoomNoVolume);
    case TRoomVerdict::kNoArea:
      return UiText(TTextId::kRoomNoArea);
    case TRoomVerdict::kNoLimits:
      return UiText(TTextId::kRoomNoLimits);
  }
  return {};
}

// Gives a note only for the three group joins below; any other join yields an empty string, and
// RoomSafetySection adds no note for it.
std::string RoomGroupNote(const LTRoomSafetyRow& row) {
  // Only the first opening is compared; a row without openings counts as having 0.
  const double opening = row.openings.empty() ? 0 : row.openings.front();
  const auto area = [](double value) {
    return RoomNumber(value, 2) + " " + UiText(TTextId::kRoomUnitM2);
  };
  switch (row.join) {
    case TGroupJoin::kOpeningMissing:
      return UiText(TTextId::kRoomGroupOpeningMissing, {row.name, row.group});
    case TGroupJoin::kOpeningTooSmall:
      // When no needed area is known (not above 0, which also covers NaN) or the first opening
      // already reaches it, the note points to another opening instead of giving sizes. Needed
      // 0.5, opening 0.6 gives the other-opening text.
      if (!(row.openingNeeded > 0) || opening >= row.openingNeeded) {
        return UiText(TTextId::kRoomGroupOtherOpening, {row.name, row.group});
      }
      return UiText(
          TTextId::kRoomGroupOpeningTooSmall,
          {row.name, row.group, opening > 0 ? area(opening) : "-", area(row.openingNeeded)});
    case TGroupJoin::kUnderground:
      return UiText(TTextId::kRoomGroupUnderground, {row.name, row.group});
    default:
      return {};
  }
}

// The line for a failing room has four parts separated by "; ": detection, opening, valves and
// ventilation. A measure that is not accepted prints the not-accepted text in place of its
// figures.
std::string RoomMeasuresLine(const LTRoomSafetyRow& row) {
  const LTRoomMeasures& m = row.result.measures;
  std::string line = UiText(TTextId::kRoomMeasuresFor) + " " + row.name + ": ";
  line += UiText(TTextId::kRoomMeasureDetection) + ": ";
  if (m.detectionAccepted) {
    line += RoomNumber(m.detectionLimit, 3) + " " + UiText(TTextId::kRoomUnitKgPerM3) + " - " +
            UiText(m.detectionPasses ? TTextId::kRoomMeasureSufficient
                                     : TTextId::kRoomMeasureInsufficient);
  } else {
    line += UiText(TTextId::kRoomMeasureNotAccepted);
  }
  line += "; " + UiText(TTextId::kRoomMeasureOpening) + " ";
  if (m.openingAccepted) {
    line += RoomNumber(m.adjacentVolume, 2) + " " + UiText(TTextId::kRoomUnitM3);
    // The adjacent area and the upper opening are each added only when they are above 0.
    if (m.adjacentArea > 0)
      line += " / " + RoomNumber(m.adjacentArea, 2) + " " + UiText(TTextId::kRoomUnitM2);
    line += ", >= " + RoomNumber(m.openingArea, 2) + " " + UiText(TTextId::kRoomUnitM2);
    if (m.upperOpeningArea > 0) {
      line += ", " + UiText(TTextId::kRoomMeasureUpperOpening,
                            {RoomNumber(m.upperOpeningArea, 2) + " " + UiText(TTextId::kRoomUnitM2),
                             RoomNumber(kUpperOpeningHeight, 1)});
    }
  } else {
    line += UiText(TTextId::kRoomMeasureNotAccepted);
  }
  line += "; " + UiText(TTextId::kRoomMeasureValves) + " " + RoomNumber(m.sectionCharge, 3) + " " +
          UiText(TTextId::kRoomUnitKg) + "; " + UiText(TTextId::kRoomMeasureVentilation) + " " +
          RoomNumber(m.airflow, 0) + " " + UiText(TTextId::kRoomUnitM3PerHour);
  return line;
}

LTRoomSafetySection RoomSafetySection(Cls_QsProject& project) {
  using enum TTextId;
  LTRoomSafetySection section;
  const LTRoomSafetyReport report = EvaluateRoomSafety(project);
  section.standards = UiText(kRoomStandard) + ": " + report.standard + "; " + report.refrigerant;
  // Column order must match both the captions and units arrays and the Set calls below, which
  // index columns 0 to 8.
  constexpr int kColumns = 9;
  section.table = CTDocGrid(2, kColumns);
  const std::uint32_t header = HeaderCellFlags(kProgramCharset);
  section.table.fixedRows = 2;
  const TTextId captions[kColumns] = {kRoomColRoom,     kRoomColArea,   kRoomColVolume,
                                      kRoomColCircuits, kRoomColCharge, kRoomColConcentration,
                                      kRoomColLimit,    kRoomColMargin, kRoomColResult};
  const std::string units[kColumns] = {{},
                                       UiText(kRoomUnitM2),
                                       UiText(kRoomUnitM3),
                                       {},
                                       UiText(kRoomUnitKg),
                                       UiText(kRoomUnitKgPerM3),
                                       UiText(kRoomUnitKgPerM3),
                                       "%",
                                       {}};
  for (int c = 0; c < kColumns; ++c) {
    section.table.Set(0, c, UiText(captions[c]), header);
    section.table.Set(1, c, units[c], header);
  }
  bool estimated = false;
  for (const LTRoomSafetyRow& row : report.rows) {
    const int r = section.table.Rows();
    // Each report row appends one table row, so table rows follow the report's order after the two
    // header rows.
    section.table.Resize(r + 1, kColumns);
    // Only pass and fail carry computed results; every other verdict reports missing data, so the
    // concentration, limit and margin columns show "-".
    const bool checked = row.verdict == TRoomVerdict::kPass || row.verdict == TRoomVerdict::kFail;
    std::vector<std::string> systems;
    std::vector<std::string> charges;
    for (const LTRoomCircuit& circuit : row.circuits) {
      systems.push_back(circuit.system);
      // An unknown charge prints "?", and an estimated one gets "*" (2.5 estimated gives "2.5*").
      // Any estimated charge makes the section carry the estimated-charge note.
      charges.push_back((circuit.known ? RoomNumber(circuit.charge, 1) : "?") +
                        (circuit.estimated ? "*" : ""));
      estimated = estimated || circuit.estimated;
    }
    // The result with the rule that governs (and the least floor area it asks for): the value
    // columns stay numbers for a spreadsheet.
    std::string result = RoomVerdictText(row.verdict);
    if (checked) {
      result += "\r\n" + RoomRuleText(row.result.rule);
      if (row.result.minArea > 0) {
        result += ", " + UiText(kRoomMinAreaShort) + " " + RoomNumber(row.result.minArea, 2) + " " +
                  UiText(kRoomUnitM2);
      }
    }
    // A group row lists its member rooms, one per line; a single room lists its own name.
    const std::vector<std::string> names =
        row.members.empty() ? std::vector<std::string>{row.name} : row.members;
    section.table.Set(r, 0, RoomLines(names), kCellMultiLine);
    section.table.Set(r, 1, row.area > 0 ? RoomNumber(row.area, 1) : "-", kCellRightValue);
    section.table.Set(r, 2, row.volume > 0 ? RoomNumber(row.volume, 1) : "-", kCellRightValue);
    section.table.Set(r, 3, RoomLines(systems), kCellMultiLine);
    section.table.Set(r, 4, RoomLines(charges), kCellRightValue | kCellMultiLine);
    section.table.Set(r, 5, checked ? RoomNumber(row.result.concentration, 3) : "-",
                      kCellRightValue);
    // The limit column is filled only when a limiting rule governs; under no restriction it shows
    // "-".
    const bool limited = checked && row.result.rule != TRoomRule::kNoRestriction;
    section.table.Set(r, 6, limited ? RoomNumber(row.result.limit, 3) : "-", kCellRightValue);
    section.table.Set(r, 7, checked ? RoomNumber(row.result.margin, 1) : "-", kCellRightValue);
    section.table.Set(r, 8, result, kCellMultiLine);
    const std::string note = RoomGroupNote(row);
    if (!note.empty()) section.measures.push_back(note);
    // A failing row adds its measures line after any group note for the same row.
    if (row.verdict == TRoomVerdict::kFail) section.measures.push_back(RoomMeasuresLine(row));
  }
  if (estimated) section.note = UiText(kRoomEstimatedNote);
  return section;
}
