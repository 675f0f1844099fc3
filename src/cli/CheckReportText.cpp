// The text form of the check report: the report's sections as aligned tables, for reading.

#include <algorithm>
#include <ostream>

#include "cli/CheckReport.h"
#include "designfile/PlainText.h"

namespace {

// Columns of UTF-8 text, padded to the widest cell (counted in characters); the columns named
// right-aligned are padded on the left.
class CTTextTable {
 public:
  CTTextTable(std::string indent, std::vector<bool> rightAligned)
      : indent_(std::move(indent)), right_(std::move(rightAligned)) {}
  void Add(std::vector<std::string> row) { rows_.push_back(std::move(row)); }
  void Write(std::ostream& out) const {
    std::vector<std::size_t> widths;
    for (const auto& row : rows_) {
      widths.resize(std::max(widths.size(), row.size()));
      for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], Width(row[c]));
    }
    for (const auto& row : rows_) {
      std::string line = indent_;
      for (std::size_t c = 0; c < row.size(); ++c) {
        const std::string pad(widths[c] - Width(row[c]), ' ');
        const bool right = c < right_.size() && right_[c];
        line += (c ? "  " : "") + (right ? pad + row[c] : row[c] + pad);
      }
      line.erase(line.find_last_not_of(' ') + 1);
      out << line << '\n';
    }
  }

 private:
  static std::size_t Width(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
      return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
  }
  std::string indent_;
  std::vector<bool> right_;
  std::vector<std::vector<std::string>> rows_;
};

const char* CheckFamilyText(int family) {
  return family == 0 ? "heat recovery" : family == 1 ? "heat pump" : "cooling only";
}

std::string Kilowatts(double value) {
  return FixedText(value, 2) + " kW";
}

std::string Metres(double value) {
  return FixedText(value, 1) + " m";
}

// A program text on one line, without the blanks it may end with.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string Severity(const LTCheckMessage& m) {
  if (m.level < 0) return "warning " + std::to_string(m.number);
  return "error " + std::to_string(m.number) + " (level " + std::to_string(m.level) + ")";
}

void WriteMessages(const std::vector<LTCheckMessage>& messages, std::ostream& out) {
  for (const LTCheckMessage& m : messages) {
    out << "    " << Severity(m) << ", " << m.element << ": " << OneLine(m.text) << '\n';
  }
}

std::string Sizes(const LTCheckPipe& pipe) {
  if (pipe.pipeCount == 0) return "-";
  std::string text = GeneralText(pipe.liquid) + " x " + GeneralText(pipe.suction);
  if (pipe.pipeCount == 3) text += " x " + GeneralText(pipe.discharge);
  if (pipe.reducer) text += " *";
  return text;
}

void WriteSystem(const LTCheckSystem& s, std::ostream& out) {
  out << "System " << s.name << ": " << (s.model.empty() ? "no model" : s.model) << " ("
      << CheckFamilyText(s.family) << ", series " << s.series << ")\n";
  CTTextTable facts("  ", {});
  std::string index = GeneralText(s.capacityIndex);
  if (!s.model.empty()) index += " of " + GeneralText(s.indexAt100) + " at 100 %";
  if (s.combination) index += " (" + FixedText(*s.combination, 1) + " %)";
  facts.Add({"capacity index", index});
  facts.Add(
      {"cooling", Kilowatts(s.cooling) + " at " + FixedText(s.coolingOutdoor, 1) + " °C outdoor"});
  if (s.heating) {
    facts.Add({"heating",
               Kilowatts(*s.heating) + " at " + FixedText(s.heatingOutdoor, 1) + " °C outdoor"});
  }
  const char* level = s.outdoorLevel > 0 ? "above" : s.outdoorLevel < 0 ? "below" : "level with";
  facts.Add(
      {"piping", (s.manualPiping ? std::string("lengths entered per pipe")
                                 : "estimated, longest " + Metres(s.pipingLength) + ", " +
                                       Metres(s.firstBranchLength) + " from the first branch") +
                     "; outdoor unit " + level + " the indoor units"});
  facts.Add({"refrigerant", "additional " + FixedText(s.additionalCharge, 3) + " kg, total " +
                                FixedText(s.baseCharge + s.additionalCharge, 3) +
                                " kg (factory charge " + FixedText(s.baseCharge, 3) + " kg)"});
  facts.Write(out);
  if (!s.pipes.empty()) {
    out << "  pipes\n";
    CTTextTable pipes("    ", {false, false, true, false, false, false});
    pipes.Add({"from", "to", "length", "sizes (mm)", "fitting", ""});
    for (const LTCheckPipe& p : s.pipes) {
      // Estimated piping has no lengths per pipe.
      const std::string length = s.manualPiping || p.length != 0 ? Metres(p.length) : "-";
      pipes.Add({PipingElementText(p.from), PipingElementText(p.to), length, Sizes(p),
                 p.fitting.empty() ? "-" : p.fitting, p.sizedUp ? "sized up" : ""});
    }
    pipes.Write(out);
  }
  if (!s.unitPiping.empty()) {
    out << "  indoor piping\n";
    CTTextTable units("    ", {false, true, true, true, true, true});
    units.Add({"unit", "actual", "equivalent", "effective", "cooling factor", "heating factor"});
    for (const LTCheckUnitPiping& u : s.unitPiping) {
      units.Add({u.name, Metres(u.actual), Metres(u.equivalent), Metres(u.effective),
                 FixedText(u.coolingFactor, 4), FixedText(u.heatingFactor, 4)});
    }
    units.Write(out);
  }
  if (!s.messages.empty()) {
    out << "  messages\n";
    WriteMessages(s.messages, out);
  }
  if (!s.pipingErrors.empty()) {
    out << "  manual piping check\n";
    for (const LTCheckMessage& m : s.pipingErrors) {
      out << "    " << m.number << ": " << OneLine(m.text) << '\n';
    }
  }
  out << '\n';
}

std::string RequiredAndAvailable(double required, double available) {
  return (required > 0 ? FixedText(required, 2) : std::string("-")) + " / " +
         FixedText(available, 2);
}

void WriteUnits(const std::vector<LTCheckUnit>& units, std::ostream& out) {
  out << "Indoor units (capacities required / available, kW)\n";
  CTTextTable table("  ", {false, false, false, false, true, true, true, false});
  table.Add(
      {"unit", "kind", "system", "model", "cooling total", "cooling sensible", "heating", "state"});
  for (const LTCheckUnit& u : units) {
    const bool loads = u.kind == "indoor" || u.kind == "dx_coil";
    std::string model = u.model.empty() ? "-" : u.model;
    if (loads && !u.model.empty()) model += u.manual ? " (by hand)" : "";
    table.Add(
        {u.name, u.kind, u.system.empty() ? "-" : u.system, model,
         loads ? RequiredAndAvailable(u.required.coolingTotal, u.available.coolingTotal) : "",
         loads ? RequiredAndAvailable(u.required.coolingSensible, u.available.coolingSensible) : "",
         loads ? RequiredAndAvailable(u.required.heating, u.available.heating) : "",
         u.error ? Severity(*u.error) : "ok"});
  }
  table.Write(out);
}

// -- The room refrigerant check ---------------------------------------------------------------

std::string Kilograms(double value) {
  return FixedText(value, 3) + " kg";
}

std::string RuleText(TRoomRule rule) {
  switch (rule) {
    case TRoomRule::kPracticalLimit:
      return "practical limit";
    case TRoomRule::kToxicityLimit:
      return "ATEL/ODL";
    case TRoomRule::kAnnexGg:
      return "Annex GG";
  }
  return "";
}

std::string VerdictText(TRoomVerdict verdict) {
  switch (verdict) {
    case TRoomVerdict::kPass:
      return "pass";
    case TRoomVerdict::kFail:
      return "FAIL";
    case TRoomVerdict::kNoCircuit:
      return "no circuit";
    case TRoomVerdict::kChargeUnknown:
      return "not checked: charge unknown";
    case TRoomVerdict::kNoVolume:
      return "not checked: volume missing";
    case TRoomVerdict::kNoArea:
      return "not checked: area missing";
    case TRoomVerdict::kNoLimits:
      return "not checked: no limits";
  }
  return "";
}

std::string CircuitsText(const LTCheckRoom& room) {
  std::string text;
  for (const LTCheckRoomCircuit& c : room.circuits) {
    text += (text.empty() ? "" : ", ") + c.system + " " +
            (c.charge ? Kilograms(*c.charge) + (c.estimated ? "*" : "") : "?");
  }
  return text.empty() ? "-" : text;
}

void WriteMeasures(const LTCheckRoom& room, std::ostream& out) {
  const LTRoomRuleResult& r = room.result;
  const LTRoomMeasures& m = r.measures;
  const LTCheckRoomCircuit& c = room.circuits[room.governing];
  out << "  " << room.name << ": " << Kilograms(c.charge.value_or(0)) << " of " << c.system
      << " may be at most " << Kilograms(r.allowedCharge) << " here; measures:\n";
  out << "    leak detection with alarm: ";
  if (!m.detectionAccepted) {
    out << "not accepted in occupancy A\n";
  } else {
    out << "limit " << FixedText(m.detectionLimit, 3) << " kg/m³, "
        << (m.detectionPasses ? "passes" : "not enough") << '\n';
  }
  out << "    natural ventilation to an adjacent room: ";
  if (!m.openingAccepted) {
    out << "not accepted on the lowest underground floor\n";
  } else {
    out << "it adds at least " << FixedText(m.adjacentVolume, 1) << " m³";
    if (m.adjacentArea > 0) out << " and " << FixedText(m.adjacentArea, 2) << " m²";
    out << ", opening at floor level at least " << FixedText(m.openingArea, 2) << " m²\n";
  }
  out << "    shut-off valves: sections of at most " << Kilograms(m.sectionCharge) << '\n';
  out << "    mechanical ventilation: at least " << FixedText(m.airflow, 0) << " m³/h\n";
}

void WriteRooms(const LTCheckReport& r, std::ostream& out) {
  out << "\nRooms (refrigerant concentration when a whole circuit leaks; " << r.safetyStandard;
  if (r.hasSafetyLimits) {
    const LTRefrigerantLimit& l = r.safetyLimits;
    out << "; " << r.refrigerant << " " << l.safetyClass << ": practical limit "
        << GeneralText(l.practicalLimit) << ", ATEL/ODL " << GeneralText(l.toxicityLimit);
    if (l.lowerFlammabilityLimit > 0) out << ", LFL " << GeneralText(l.lowerFlammabilityLimit);
    out << " kg/m³";
    if (l.areaRule) out << ", floor area by IEC 60335-2-40 Annex GG";
  } else {
    out << "; no limits for " << (r.refrigerant.empty() ? "-" : r.refrigerant);
  }
  out << ")\n";
  CTTextTable table("  ", {false, true, true, false, true, false, true, false, true, false});
  table.Add({"room", "area", "volume", "occ.", "h0", "circuits", "concentration", "limit", "margin",
             "result"});
  bool estimated = false;
  for (const LTCheckRoom& room : r.rooms) {
    const bool checked = room.verdict == TRoomVerdict::kPass || room.verdict == TRoomVerdict::kFail;
    std::string limit = "-";
    if (checked) {
      limit = FixedText(room.result.limit, 3) + " " + RuleText(room.result.rule);
      if (room.result.minArea > 0)
        limit += ", area >= " + FixedText(room.result.minArea, 2) + " m²";
    }
    for (const LTCheckRoomCircuit& c : room.circuits) estimated = estimated || c.estimated;
    table.Add({room.name, room.area > 0 ? FixedText(room.area, 1) + " m²" : "-",
               room.volume > 0 ? FixedText(room.volume, 1) + " m³" : "-",
               std::string(1, static_cast<char>('A' + room.occupancy)) +
                   (room.underground ? ", lowest underground" : ""),
               room.circuits.empty() ? "-" : Metres(room.releaseHeight), CircuitsText(room),
               checked ? FixedText(room.result.concentration, 3) + " kg/m³" : "-", limit,
               checked ? FixedText(room.result.margin, 1) + " %" : "-", VerdictText(room.verdict)});
  }
  table.Write(out);
  if (estimated) {
    out << "  * estimated: lengths not entered, the additional charge is the longest piping length "
           "on the main liquid pipe\n";
  }
  for (const LTCheckRoom& room : r.rooms) {
    if (room.verdict == TRoomVerdict::kFail) WriteMeasures(room, out);
  }
}

}  // namespace

void WriteCheckText(const LTCheckReport& r, std::ostream& out) {
  CTTextTable head("", {});
  head.Add({"Project", r.name});
  if (!r.reference.empty()) head.Add({"Reference", r.reference});
  if (!r.client.empty()) head.Add({"Client", r.client});
  if (!r.address.empty()) head.Add({"Address", OneLine(r.address)});
  head.Add({"Refrigerant", r.refrigerant.empty() ? "-" : r.refrigerant});
  if (!r.managementSystem.empty()) head.Add({"Management system", r.managementSystem});
  if (!r.centralController.empty()) {
    std::string needs;
    for (const LTCheckController& c : r.centralControllers) {
      needs += (needs.empty() ? "" : ", ") + std::to_string(c.quantity) + " x " + c.model;
    }
    head.Add({"Central controller",
              r.centralController + ": " + (r.centralErrorNumber ? r.centralErrorText : needs)});
  }
  head.Write(out);
  out << '\n';
  if (!r.repairs.empty()) {
    out << "Repaired when read (the results below are those of the repaired project)\n";
    for (const LTCheckMessage& m : r.repairs) {
      out << "    repair " << m.number << ": " << OneLine(m.text) << '\n';
    }
    out << '\n';
  }
  for (const LTCheckSystem& s : r.systems) WriteSystem(s, out);
  WriteUnits(r.units, out);
  if (!r.rooms.empty()) WriteRooms(r, out);
  if (!r.otherMessages.empty()) {
    out << "\nConnected nowhere\n";
    WriteMessages(r.otherMessages, out);
  }
  out << "\n"
      << r.errors << (r.errors == 1 ? " error, " : " errors, ") << r.warnings
      << (r.warnings == 1 ? " warning" : " warnings");
  if (!r.repairs.empty()) {
    out << " (" << r.repairs.size()
        << (r.repairs.size() == 1 ? " error is a repair" : " errors are repairs")
        << " made when reading)";
  }
  out << '\n';
}
