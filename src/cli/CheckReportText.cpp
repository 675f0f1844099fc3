// The text form of the check report: the report's sections as aligned tables, for reading, in
// the program language.

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CheckReport.h"
#include "cli/CliTexts.h"
#include "designfile/PipingNames.h"
#include "designfile/PlainText.h"
#include "i18n/TextId.h"
#include "platform/CodePage.h"

namespace {

// Columns of UTF-8 text, padded to the widest cell (counted in characters); the columns named
// right-aligned are padded on the left.
class CTTextTable {
 public:
  // indent is written before every row. rightAligned[c] true right-aligns column c, and columns
  // beyond the vector's end are left-aligned, so an empty vector left-aligns every column.
  CTTextTable(std::string indent, std::vector<bool> rightAligned)
      : indent_(std::move(indent)), right_(std::move(rightAligned)) {}
  // Rows may have different lengths. Rows are only stored here; widths are found in Write, so rows
  // can be added in any order before it.
  void Add(std::vector<std::string> row) { rows_.push_back(std::move(row)); }
  // Two passes. The first finds each column's widest cell over all rows, counted with
  // CharacterCount. The second pads each cell to that width and joins the cells with two spaces.
  // Example: cells "ab" and "abcd" in one column give width 4, so "ab" becomes "ab  " when
  // left-aligned and "  ab" when right-aligned.
  void Write(std::ostream& out) const {
    std::vector<std::size_t> widths;
    for (const auto& row : rows_) {
      widths.resize(std::max(widths.size(), row.size()));
      for (std::size_t c = 0; c < row.size(); ++c) {
        widths[c] = std::max(widths[c], CharacterCount(row[c]));
      }
    }
    for (const auto& row : rows_) {
      std::string line = indent_;
      for (std::size_t c = 0; c < row.size(); ++c) {
        const std::string pad(widths[c] - CharacterCount(row[c]), ' ');
        const bool right = c < right_.size() && right_[c];
        line += (c ? "  " : "") + (right ? pad + row[c] : row[c] + pad);
      }
      // Drops the trailing padding of a left-aligned last column or empty cells. On a line of only
      // blanks, find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole line is
      // erased.
      line.erase(line.find_last_not_of(' ') + 1);
      out << line << '\n';
    }
  }

 private:
  std::string indent_;
  std::vector<bool> right_;
  std::vector<std::vector<std::string>> rows_;
};

// Uses the same code mapping as the JSON form: 0 and 1 have texts of their own, and any other
// value reads as cooling only.
std::string CheckFamilyText(int family) {
  return CliText(family == 0   ? TTextId::kCliHeatRecovery
                 : family == 1 ? TTextId::kCliHeatPump
                               : TTextId::kCliCoolingOnly);
}

std::string Kilowatts(double value) {
  // Kilowatts are shown with 2 decimals and metres with 1, fewer than the JSON form keeps.
  return FixedText(value, 2) + " " + CliText(TTextId::kCliUnitKw);
}

std::string Metres(double value) {
  return FixedText(value, 1) + " " + CliText(TTextId::kCliUnitM);
}

// Square and cubic metres and densities; the code page has no square or cube sign, so they
// follow the unit text here.
std::string SquareMetres(double value, int decimals) {
  // The decimals are chosen by the caller; the sign is appended after the localized metre text.
  return FixedText(value, decimals) + " " + CliText(TTextId::kCliUnitM) + "²";
}

std::string CubicMetres(double value, int decimals) {
  return FixedText(value, decimals) + " " + CliText(TTextId::kCliUnitM) + "³";
}

std::string DensityUnit() {
  return CliText(TTextId::kCliUnitKg) + "/" + CliText(TTextId::kCliUnitM) + "³";
}

std::string Kilograms(double value) {
  // Kilograms keep 3 decimals, the same as the JSON charges.
  return FixedText(value, 3) + " " + CliText(TTextId::kCliUnitKg);
}

// A program text on one line, without the blanks it may end with.
std::string OneLine(std::string text) {
  // Newlines become spaces and carriage returns are removed, so "a\r\nb" becomes "a b". Trailing
  // blanks are then cut, with an all-blank text becoming empty through the npos + 1 wrap.
  std::replace(text.begin(), text.end(), '\n', ' ');
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string Severity(const LTCheckMessage& m) {
  // A negative level gives the warning text with the number only; any other level gives the error
  // text with both number and level.
  if (m.level < 0) return CliText(TTextId::kCliWarning, {std::to_string(m.number)});
  return CliText(TTextId::kCliError, {std::to_string(m.number), std::to_string(m.level)});
}

void WriteMessages(const std::vector<LTCheckMessage>& messages, std::ostream& out) {
  for (const LTCheckMessage& m : messages) {
    // Each message is one line, indented four spaces, as severity, element, then text.
    out << "    " << Severity(m) << ", " << m.element << ": " << OneLine(m.text) << '\n';
  }
}

std::string Sizes(const LTCheckPipe& pipe) {
  // "-" means no pipes. Otherwise it gives liquid x suction, adds the discharge size only for
  // three pipes, and ends with " *" when there is a reducer. Example: two pipes with a reducer
  // give "liquid x suction *".
  if (pipe.pipeCount == 0) return "-";
  std::string text = GeneralText(pipe.liquid) + " x " + GeneralText(pipe.suction);
  if (pipe.pipeCount == 3) text += " x " + GeneralText(pipe.discharge);
  if (pipe.reducer) text += " *";
  return text;
}

// A piping element as the pipe tables name it: a joint by its two branch heads.
std::string ElementText(const LTPipingElement& element) {
  // Every kind other than a joint is left to PipingElementText.
  if (element.kind != LTPipingElement::Kind::kJoint) return PipingElementText(element);
  return CliText(TTextId::kCliJoint,
                 {Utf8FromCp1251(element.first), Utf8FromCp1251(element.second)});
}

std::string AtOutdoor(double kilowatts, double outdoor) {
  // The capacity goes in with 2 decimals and kW, and the outdoor temperature with 1 decimal and
  // °C.
  return CliText(TTextId::kCliAtOutdoor, {Kilowatts(kilowatts), FixedText(outdoor, 1) + " °C"});
}

// Writes, in order: heading, facts table, the pipe table, the indoor piping table, messages and
// piping-check lines, each only when not empty, and then a blank line.
void WriteSystem(const LTCheckSystem& s, std::ostream& out) {
  out << CliText(TTextId::kCliSystemHeading,
                 {s.name, s.model.empty() ? CliText(TTextId::kCliNoModel) : s.model,
                  CheckFamilyText(s.family), s.series})
      << '\n';
  CTTextTable facts("  ", {});
  // The index text is built in steps: the plain index, wrapped with the rated index when a model
  // is chosen, then the combination percentage appended with 1 decimal when present.
  std::string index = GeneralText(s.capacityIndex);
  if (!s.model.empty()) {
    index = CliText(TTextId::kCliIndexOfRated, {index, GeneralText(s.indexAt100)});
  }
  if (s.combination) index += " (" + FixedText(*s.combination, 1) + " %)";
  facts.Add({CliText(TTextId::kCliCapacityIndex), index});
  facts.Add({CliText(TTextId::kCliCoolingCapacity), AtOutdoor(s.cooling, s.coolingOutdoor)});
  if (s.heating) {
    facts.Add({CliText(TTextId::kCliHeatingCapacity), AtOutdoor(*s.heating, s.heatingOutdoor)});
  }
  // The sign of outdoorLevel picks the text: positive means above, negative below, and zero level.
  const TTextId level = s.outdoorLevel > 0   ? TTextId::kCliOutdoorAbove
                        : s.outdoorLevel < 0 ? TTextId::kCliOutdoorBelow
                                             : TTextId::kCliOutdoorLevel;
  // Lengths taken from floors take precedence over entered lengths. Only when neither applies is
  // the estimate shown, with piping length and first-branch length. The outdoor level text follows
  // after "; ".
  facts.Add({CliText(TTextId::kCliPiping),
             (s.lengthsFromFloors ? CliText(TTextId::kCliLengthsFromFloors)
              : s.manualPiping    ? CliText(TTextId::kCliLengthsEntered)
                                  : CliText(TTextId::kCliLengthsEstimated,
                                            {Metres(s.pipingLength), Metres(s.firstBranchLength)})) +
                 "; " + CliText(level)});
  if (s.heightsKnown) {
    // Signed: positive where the outdoor unit stands higher.
    const auto signedMetres = [](double value) {
      return (value > 0 ? "+" : "") + FixedText(value, 1) + " " + CliText(TTextId::kCliUnitM);
    };
    facts.Add({CliText(TTextId::kCliHeightDifference),
               CliText(TTextId::kCliHeightDifferenceText,
                       {signedMetres(s.outdoorHeight - s.highestIndoor),
                        signedMetres(s.outdoorHeight - s.lowestIndoor)})});
  }
  // Without entered lengths the additional charge is not known; the estimate the room check
  // uses is shown as one.
  std::string charges;
  // Three cases: entered lengths give the additional, total and factory charges; an estimate gives
  // the same three marked as estimated; otherwise only the factory charge is known.
  if (s.manualPiping) {
    charges = CliText(TTextId::kCliCharges,
                      {Kilograms(s.additionalCharge), Kilograms(s.baseCharge + s.additionalCharge),
                       Kilograms(s.baseCharge)});
  } else if (s.additionalEstimate) {
    charges = CliText(TTextId::kCliChargesEstimated,
                      {Kilograms(*s.additionalEstimate),
                       Kilograms(s.baseCharge + *s.additionalEstimate), Kilograms(s.baseCharge)});
  } else {
    charges = CliText(TTextId::kCliChargesUnknown, {Kilograms(s.baseCharge)});
  }
  facts.Add({CliText(TTextId::kCliRefrigerantLower), charges});
  facts.Write(out);
  // The note goes with the estimated-charges branch above: no entered lengths, but an estimate.
  if (!s.manualPiping && s.additionalEstimate) {
    out << "  " << CliText(TTextId::kCliEstimatedNote) << '\n';
  }
  if (!s.pipes.empty()) {
    out << "  " << CliText(TTextId::kCliPipes) << '\n';
    // Only the length column is right-aligned. The empty sixth header leaves room for the sized-up
    // mark.
    CTTextTable pipes("    ", {false, false, true, false, false, false});
    pipes.Add({CliText(TTextId::kCliColFrom), CliText(TTextId::kCliColTo),
               CliText(TTextId::kCliColLength), CliText(TTextId::kCliColSizes),
               CliText(TTextId::kCliColFitting), ""});
    for (const LTCheckPipe& p : s.pipes) {
      // Estimated piping has no lengths per pipe.
      const std::string length = s.manualPiping || p.length != 0 ? Metres(p.length) : "-";
      pipes.Add({ElementText(p.from), ElementText(p.to), length, Sizes(p),
                 p.fitting.empty() ? "-" : p.fitting,
                 p.sizedUp ? CliText(TTextId::kCliSizedUp) : ""});
    }
    pipes.Write(out);
  }
  if (!s.unitPiping.empty()) {
    out << "  " << CliText(TTextId::kCliIndoorPiping) << '\n';
    // Every column but the unit name holds numbers and is right-aligned.
    CTTextTable units("    ", {false, true, true, true, true, true});
    units.Add({CliText(TTextId::kCliColUnit), CliText(TTextId::kCliColActual),
               CliText(TTextId::kCliColEquivalent), CliText(TTextId::kCliColEffective),
               CliText(TTextId::kCliColCoolingFactor), CliText(TTextId::kCliColHeatingFactor)});
    for (const LTCheckUnitPiping& u : s.unitPiping) {
      units.Add({u.name, Metres(u.actual), Metres(u.equivalent), Metres(u.effective),
                 FixedText(u.coolingFactor, 4), FixedText(u.heatingFactor, 4)});
    }
    units.Write(out);
  }
  if (!s.messages.empty()) {
    out << "  " << CliText(TTextId::kCliMessages) << '\n';
    WriteMessages(s.messages, out);
  }
  if (!s.pipingErrors.empty()) {
    out << "  " << CliText(TTextId::kCliManualPipingCheck) << '\n';
    for (const LTCheckMessage& m : s.pipingErrors) {
      // Piping-check lines show only number and text, without a severity.
      out << "    " << m.number << ": " << OneLine(m.text) << '\n';
    }
  }
  out << '\n';
}

std::string RequiredAndAvailable(double required, double available) {
  // A required value that is not positive shows "-"; the available value is always printed.
  // Example: 0 and 3.6 give "- / 3.60".
  return (required > 0 ? FixedText(required, 2) : std::string("-")) + " / " +
         FixedText(available, 2);
}

// The kind of an indoor-side unit, named in the report's format ("indoor", "dx_coil", ...).
std::string KindText(const std::string& kind) {
  // "indoor" and any kind not listed here get the indoor text.
  if (kind == "dx_coil") return CliText(TTextId::kCliKindDxCoil);
  if (kind == "ventilation") return CliText(TTextId::kCliKindVentilation);
  if (kind == "adapter") return CliText(TTextId::kCliKindAdapter);
  return CliText(TTextId::kCliKindIndoor);
}

void WriteUnits(const std::vector<LTCheckUnit>& units, std::ostream& out) {
  // The heading and header row are written even when there are no units.
  out << CliText(TTextId::kCliIndoorUnitsHeading) << '\n';
  CTTextTable table("  ", {false, false, false, false, true, true, true, false});
  table.Add({CliText(TTextId::kCliColUnit), CliText(TTextId::kCliColKind),
             CliText(TTextId::kCliColSystem), CliText(TTextId::kCliModel),
             CliText(TTextId::kCliColCoolingTotal), CliText(TTextId::kCliColCoolingSensible),
             CliText(TTextId::kCliColHeating), CliText(TTextId::kCliColState)});
  for (const LTCheckUnit& u : units) {
    const bool loads = u.kind == "indoor" || u.kind == "dx_coil";
    std::string model = u.model.empty() ? "-" : u.model;
    // The by-hand mark is added only for load-carrying units that have a model chosen by hand.
    if (loads && !u.model.empty() && u.manual) model += " " + CliText(TTextId::kCliByHand);
    table.Add(
        {u.name, KindText(u.kind), u.system.empty() ? "-" : u.system, model,
         loads ? RequiredAndAvailable(u.required.coolingTotal, u.available.coolingTotal) : "",
         loads ? RequiredAndAvailable(u.required.coolingSensible, u.available.coolingSensible) : "",
         loads ? RequiredAndAvailable(u.required.heating, u.available.heating) : "",
         u.error ? Severity(*u.error) : CliText(TTextId::kCliStateOk)});
  }
  table.Write(out);
}

// -- The room refrigerant check ---------------------------------------------------------------

// The rule that governs a room; ATEL/ODL is the standard's own abbreviation in either language.
std::string RuleText(TRoomRule rule) {
  switch (rule) {
    case TRoomRule::kNoRestriction:
      return CliText(TTextId::kCliNoRestrictionRule);
    case TRoomRule::kPracticalLimit:
      return CliText(TTextId::kCliPracticalLimit);
    case TRoomRule::kToxicityLimit:
      // Not translated, unlike the other rule names.
      return "ATEL/ODL";
    case TRoomRule::kAnnexGg:
      return CliText(TTextId::kCliAnnexGg);
    case TRoomRule::kSafetyFactor:
      return CliText(TTextId::kCliSafetyFactorRule);
    case TRoomRule::kChargeBound:
      return CliText(TTextId::kCliChargeBoundRule);
  }
  return "";
}

std::string VerdictText(TRoomVerdict verdict) {
  switch (verdict) {
    case TRoomVerdict::kPass:
      return CliText(TTextId::kCliPass);
    case TRoomVerdict::kFail:
      return CliText(TTextId::kCliFail);
    case TRoomVerdict::kNoCircuit:
      return CliText(TTextId::kCliNoCircuit);
    case TRoomVerdict::kChargeUnknown:
      return CliText(TTextId::kCliChargeUnknown);
    case TRoomVerdict::kNoVolume:
      return CliText(TTextId::kCliVolumeMissing);
    case TRoomVerdict::kNoArea:
      return CliText(TTextId::kCliAreaMissing);
    case TRoomVerdict::kNoLimits:
      return CliText(TTextId::kCliNoLimits);
  }
  return "";
}

std::string CircuitsText(const LTCheckRoom& room) {
  // Lists "system charge" per circuit, joined by ", ". An estimated charge gets "*" and an unknown
  // charge "?". No circuits gives "-".
  std::string text;
  for (const LTCheckRoomCircuit& c : room.circuits) {
    text += (text.empty() ? "" : ", ") + c.system + " " +
            (c.charge ? Kilograms(*c.charge) + (c.estimated ? "*" : "") : "?");
  }
  return text.empty() ? "-" : text;
}

// Why a room of a group is checked alone; empty for a room alone or a joined group.
std::string GroupNote(const LTCheckRoom& room) {
  // The first opening is shown in square metres. It shows "-" when there is no opening or the
  // first is not positive; !(x > 0) also catches NaN.
  const std::string opening = room.openings.empty() || !(room.openings.front() > 0)
                                  ? "-"
                                  : SquareMetres(room.openings.front(), 2);
  switch (room.join) {
    case TGroupJoin::kOpeningMissing:
      return CliText(TTextId::kRoomGroupOpeningMissing, {room.name, room.group});
    case TGroupJoin::kOpeningTooSmall:
      // The too-small text is used only when a needed area is known and the first opening is below
      // it; otherwise the text about another opening is used. Example: needed 0.5 with first
      // opening 0.6 gives the other-opening text, and with 0.3 gives "0.30" against "0.50".
      if (!(room.openingNeeded > 0) ||
          (!room.openings.empty() && room.openings.front() >= room.openingNeeded)) {
        return CliText(TTextId::kRoomGroupOtherOpening, {room.name, room.group});
      }
      return CliText(TTextId::kRoomGroupOpeningTooSmall,
                     {room.name, room.group, opening, SquareMetres(room.openingNeeded, 2)});
    case TGroupJoin::kUnderground:
      return CliText(TTextId::kRoomGroupUnderground, {room.name, room.group});
    // Joined and standalone rooms return an empty note, which WriteRooms skips.
    default:
      return {};
  }
}

void WriteMeasures(const LTCheckRoom& room, std::ostream& out) {
  // Reads the governing circuit through room.governing. An unknown charge is shown as 0 kg.
  const LTRoomRuleResult& r = room.result;
  const LTRoomMeasures& m = r.measures;
  const LTCheckRoomCircuit& c = room.circuits[room.governing];
  out << "  "
      << CliText(TTextId::kCliMeasuresHeading,
                 {room.name, Kilograms(c.charge.value_or(0)), c.system, Kilograms(r.allowedCharge)})
      << '\n';
  out << "    " << CliText(TTextId::kCliLeakDetection) << ": ";
  if (!m.detectionAccepted) {
    // Leak detection is reported as not accepted in occupancy "A"; the letter is fixed here, not
    // taken from the room.
    out << CliText(TTextId::kCliNotAcceptedInOccupancy, {"A"}) << '\n';
  } else {
    out << CliText(TTextId::kCliDetectionLimit,
                   {FixedText(m.detectionLimit, 3) + " " + DensityUnit()})
        << ", "
        << CliText(m.detectionPasses ? TTextId::kCliMeasurePasses : TTextId::kCliMeasureNotEnough)
        << '\n';
  }
  out << "    " << CliText(TTextId::kCliNaturalVentilation) << ": ";
  if (!m.openingAccepted) {
    out << CliText(TTextId::kCliNotAcceptedUnderground) << '\n';
  } else {
    out << CliText(TTextId::kCliAdjacentVolume, {CubicMetres(m.adjacentVolume, 2)});
    // The adjacent floor area is printed only when positive, and the upper opening only when one
    // is asked.
    if (m.adjacentArea > 0) {
      out << " " << CliText(TTextId::kCliAdjacentArea, {SquareMetres(m.adjacentArea, 2)});
    }
    out << ", " << CliText(TTextId::kCliOpeningArea, {SquareMetres(m.openingArea, 2)});
    if (m.upperOpeningArea > 0) {
      out << ", "
          << CliText(TTextId::kRoomMeasureUpperOpening,
                     {SquareMetres(m.upperOpeningArea, 2), FixedText(kUpperOpeningHeight, 1)});
    }
    out << '\n';
  }
  out << "    " << CliText(TTextId::kCliShutOffValves, {Kilograms(m.sectionCharge)}) << '\n';
  // The airflow is shown with no decimals, in cubic metres per hour.
  out << "    "
      << CliText(TTextId::kCliMechanicalVentilation,
                 {CubicMetres(m.airflow, 0) + "/" + CliText(TTextId::kCliUnitHour)})
      << '\n';
}

// Writes a heading with the standard and the refrigerant's limits, the room table, one estimated
// note, group notes, and then the measures of each failed room, in that order.
void WriteRooms(const LTCheckReport& r, std::ostream& out) {
  // ATEL/ODL and LFL are the standard's own abbreviations in either language.
  out << '\n'
      << CliText(TTextId::kCliRooms) << " (" << CliText(TTextId::kCliRoomsConcentration) << "; "
      << r.safetyStandard;
  if (r.hasSafetyLimits) {
    const LTRefrigerantLimit& l = r.safetyLimits;
    out << "; " << r.refrigerant << " " << l.safetyClass << ": "
        << CliText(TTextId::kCliPracticalLimit) << " " << GeneralText(l.practicalLimit)
        << ", ATEL/ODL " << GeneralText(l.toxicityLimit);
    // LFL is shown only when positive; the density unit follows all the limits once.
    if (l.lowerFlammabilityLimit > 0) out << ", LFL " << GeneralText(l.lowerFlammabilityLimit);
    out << " " << DensityUnit();
    if (l.areaRule) out << ", " << CliText(TTextId::kCliAreaByAnnexGg);
  } else {
    out << "; " << CliText(TTextId::kCliNoLimitsFor, {r.refrigerant.empty() ? "-" : r.refrigerant});
  }
  out << ")\n";
  // Right-aligned columns are area, volume, h0, concentration and margin.
  CTTextTable table("  ", {false, true, true, false, true, false, true, false, true, false});
  table.Add({CliText(TTextId::kCliColRoom), CliText(TTextId::kCliColArea),
             CliText(TTextId::kCliColVolume), CliText(TTextId::kCliColOccupancy), "h0",
             CliText(TTextId::kCliColCircuits), CliText(TTextId::kCliColConcentration),
             CliText(TTextId::kCliColLimit), CliText(TTextId::kCliColMargin),
             CliText(TTextId::kCliColResult)});
  bool estimated = false;
  for (const LTCheckRoom& room : r.rooms) {
    const bool checked = room.verdict == TRoomVerdict::kPass || room.verdict == TRoomVerdict::kFail;
    std::string limit = "-";
    // Only pass and fail rooms get a limit. No restriction shows the rule name alone, and any
    // other rule shows the limit with 3 decimals before it. A positive minimum area is appended.
    if (checked) {
      limit = room.result.rule == TRoomRule::kNoRestriction
                  ? RuleText(room.result.rule)
                  : FixedText(room.result.limit, 3) + " " + RuleText(room.result.rule);
      if (room.result.minArea > 0) {
        limit += ", " + CliText(TTextId::kCliAreaAtLeast, {SquareMetres(room.result.minArea, 2)});
      }
    }
    // The flag gathers over every circuit of every room, so one note after the table covers them
    // all.
    for (const LTCheckRoomCircuit& c : room.circuits) estimated = estimated || c.estimated;
    // Occupancy shows the letter counted from 'A', then the underground and exits marks. The
    // release height shows "-" when the room has no circuits.
    table.Add({room.name, room.area > 0 ? SquareMetres(room.area, 1) : "-",
               room.volume > 0 ? CubicMetres(room.volume, 1) : "-",
               std::string(1, static_cast<char>('A' + room.occupancy)) +
                   (room.underground ? ", " + CliText(TTextId::kCliLowestUnderground) : "") +
                   (room.aboveGroundWithExits ? ", " + CliText(TTextId::kCliExits) : ""),
               room.circuits.empty() ? "-" : Metres(room.releaseHeight), CircuitsText(room),
               checked ? FixedText(room.result.concentration, 3) + " " + DensityUnit() : "-", limit,
               checked ? FixedText(room.result.margin, 1) + " %" : "-", VerdictText(room.verdict)});
  }
  table.Write(out);
  if (estimated) {
    out << "  " << CliText(TTextId::kCliEstimatedNote) << '\n';
  }
  // Group notes come after the whole table, one line for each room that has one.
  for (const LTCheckRoom& room : r.rooms) {
    const std::string note = GroupNote(room);
    if (!note.empty()) out << "  " << note << '\n';
  }
  for (const LTCheckRoom& room : r.rooms) {
    if (room.verdict == TRoomVerdict::kFail) WriteMeasures(room, out);
  }
}

}  // namespace

// Writes the head table with optional rows, the repairs made when reading, each system, the units,
// the rooms (only if any), the messages tied to nothing, and then the totals line.
void WriteCheckText(const LTCheckReport& r, std::ostream& out) {
  CTTextTable head("", {});
  head.Add({CliText(TTextId::kCliProject), r.name});
  if (!r.reference.empty()) head.Add({CliText(TTextId::kCliReference), r.reference});
  if (!r.client.empty()) head.Add({CliText(TTextId::kCliClient), r.client});
  if (!r.address.empty()) head.Add({CliText(TTextId::kCliAddress), OneLine(r.address)});
  head.Add({CliText(TTextId::kCliRefrigerant), r.refrigerant.empty() ? "-" : r.refrigerant});
  if (!r.managementSystem.empty()) {
    head.Add({CliText(TTextId::kCliManagementSystem), r.managementSystem});
  }
  if (!r.centralController.empty()) {
    // The controller needs are listed as "quantity x model". When the error number is not 0, the
    // error text is shown in their place.
    std::string needs;
    for (const LTCheckController& c : r.centralControllers) {
      needs += (needs.empty() ? "" : ", ") + std::to_string(c.quantity) + " x " + c.model;
    }
    head.Add({CliText(TTextId::kCliCentralController),
              r.centralController + ": " + (r.centralErrorNumber ? r.centralErrorText : needs)});
  }
  head.Write(out);
  out << '\n';
  if (!r.repairs.empty()) {
    out << CliText(TTextId::kCliRepairedWhenRead) << '\n';
    for (const LTCheckMessage& m : r.repairs) {
      out << "    " << CliText(TTextId::kCliRepair, {std::to_string(m.number)}) << ": "
          << OneLine(m.text) << '\n';
    }
    out << '\n';
  }
  for (const LTCheckSystem& s : r.systems) WriteSystem(s, out);
  WriteUnits(r.units, out);
  if (!r.rooms.empty()) WriteRooms(r, out);
  if (!r.otherMessages.empty()) {
    out << '\n' << CliText(TTextId::kCliConnectedNowhere) << '\n';
    WriteMessages(r.otherMessages, out);
  }
  // The singular text is used only for exactly 1, so a count of 0 takes the plural text.
  out << '\n'
      << CliText(r.errors == 1 ? TTextId::kCliErrorCountOne : TTextId::kCliErrorCountMany,
                 {std::to_string(r.errors)})
      << ", "
      << CliText(r.warnings == 1 ? TTextId::kCliWarningCountOne : TTextId::kCliWarningCountMany,
                 {std::to_string(r.warnings)});
  // The repair count is appended to the totals line only when repairs were made.
  if (!r.repairs.empty()) {
    out << " "
        << CliText(
               r.repairs.size() == 1 ? TTextId::kCliRepairCountOne : TTextId::kCliRepairCountMany,
               {std::to_string(r.repairs.size())});
  }
  out << '\n';
}
