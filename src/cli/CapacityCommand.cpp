/*
 * Implements the capacity command. It checks the options, opens the catalogue, finds the outdoor
 * model and computes its capacity, power input, piping correction and defrost factor at the given
 * conditions and capacity index. ComputeCapacity gathers everything into one LTCapacityResult.
 * FirstNonFinite screens that result before either writer runs, and Json still turns any
 * non-finite number into null.
 */
#include "cli/CapacityCommand.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "catalogue/OutdoorCapacity.h"
#include "catalogue/OutdoorUnits.h"
#include "cli/CliCatalogue.h"
#include "cli/CliErrors.h"
#include "cli/CliOptions.h"
#include "cli/CliTexts.h"
#include "designfile/PlainText.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/TextId.h"
#include "physics/MoistAir.h"
#include "platform/CodePage.h"

namespace {

const char kCapacityUsage[] =
    "usage: qrnsolvo-cli capacity --model NAME --mode cool|heat --indoor-db T [--indoor-rh RH]\n"
    "         --outdoor T [--index CI] [--length L] [--height H] [--altitude M]\n"
    "         [--catalogue FILE] [--json]\n";

// The messages that explain statuses 1 to 4.

// Whole metres as the piping correction takes them, rounded half away from zero (the options'
// ranges keep the values far inside an int).
int WholeMetres(double metres) {
  // For example, 12.4 gives 12, 2.5 gives 3 and -2.5 gives -3.
  return static_cast<int>(std::lround(metres));
}

nlohmann::ordered_json Json(double value) {
  // NaN and infinity are written as null.
  return std::isfinite(value) ? nlohmann::ordered_json(value) : nlohmann::ordered_json();
}

}  // namespace

LTCapacityResult ComputeCapacity(Cls_OutdoorUnit& unit, const LTCapacityConditions& c) {
  const TAir air(c.altitude);
  LTCapacityResult r;
  // The catalogue name is converted from code page 1251 to UTF-8 for output.
  r.model = Utf8FromCp1251(unit.Name());
  r.cooling = c.cooling;
  r.indoorDryBulb = c.indoorDryBulb;
  // Humidity and wet bulb are reported only for cooling, but c.indoorHumidity still reaches the
  // capacity and power calls in heating.
  if (c.cooling) {
    r.indoorHumidity = c.indoorHumidity;
    r.indoorWetBulb = air.WetBulbTemperature(c.indoorDryBulb, c.indoorHumidity);
  }
  r.outdoor = c.outdoor;
  // This is the unit's index at 100 % combination. Without --index it becomes the capacity index,
  // giving exactly 100 %.
  r.indexAt100 = unit.GetCapacityIndexAt(100.0);
  r.capacityIndex = c.index.value_or(r.indexAt100);
  // For example, an index of 90 against 120 at 100 % gives 75 %. With no positive index at 100 %,
  // combination stays empty and shows as "-" and null.
  if (r.indexAt100 > 0.0) r.combination = 100.0 * r.capacityIndex / r.indexAt100;
  // The capacity call also fills r.status, which is read below.
  r.capacity = unit.GetCapacityAt(c.cooling, c.indoorDryBulb, c.indoorHumidity, c.outdoor, 0.0,
                                  r.capacityIndex, air, r.status);
  r.powerInput = unit.GetPowerInputAt(c.cooling, c.indoorDryBulb, c.indoorHumidity, c.outdoor, 0.0,
                                      r.capacityIndex, air);
  // A status s in this range takes message kMsgFirstStatus + s - 1, so the first status takes
  // kMsgFirstStatus itself. Other statuses, apart from above-last-curve, leave the text empty.
  if (r.status >= kCapacityOutsideCoolingEnvelope && r.status <= kCapacityOutsideHeatingTable) {
    r.statusText = Utf8FromCp1251(TBaseMsg::GetText(kMsgFirstStatus + r.status - 1, CTMsgList{}));
  } else if (r.status == kCapacityAboveLastCurve) {
    r.statusText = CliText(TTextId::kCliAboveLastCurve);
  }
  // The piping correction takes whole metres, and the rounded values are also what is reported.
  r.length = WholeMetres(c.length);
  r.height = WholeMetres(c.height);
  const TVarCapList& table =
      unit.GetCapVariationTable(c.cooling ? kVariationCooling : kVariationHeating);
  r.pipingFactor = unit.GetPipingCorrection(table, r.length, r.height);
  // The defrost factor applies only to heating; cooling reports 1.0.
  r.defrostFactor = c.cooling ? 1.0 : unit.GetDefrostFactor(c.outdoor);
  // Only the piping factor is multiplied in. The defrost factor is reported, and the text marks
  // heating capacity as defrost included.
  r.correctedCapacity = r.capacity * r.pipingFactor;
  return r;
}

std::optional<std::string> FirstNonFinite(const LTCapacityResult& r) {
  // A missing combination counts as 0, so it is never reported as non-finite.
  const std::pair<const char*, double> values[] = {
      {"indoor wet bulb", r.indoorWetBulb},
      {"capacity index at 100 %", r.indexAt100},
      {"combination ratio", r.combination.value_or(0.0)},
      {"capacity", r.capacity},
      {"power input", r.powerInput},
      {"piping factor", r.pipingFactor},
      {"defrost factor", r.defrostFactor},
      {"capacity with piping", r.correctedCapacity},
  };
  for (const auto& [name, value] : values) {
    // The first entry in list order is named. For example, a NaN capacity, which also makes the
    // corrected capacity NaN, reports "capacity".
    if (!std::isfinite(value)) return name;
  }
  return std::nullopt;
}

void WriteCapacityText(const LTCapacityResult& r, std::ostream& out) {
  const std::string kilowatts = " " + CliText(TTextId::kCliUnitKw);
  const std::string metres = " " + CliText(TTextId::kCliUnitM);
  std::string indoor = FixedText(r.indoorDryBulb, 1) + " °C";
  // Only cooling adds the humidity and the wet bulb it gives.
  if (r.cooling) {
    indoor += ", " + FixedText(r.indoorHumidity, 0) + " % (" +
              CliText(TTextId::kCliIndoorWetBulb, {FixedText(r.indoorWetBulb, 1) + " °C"}) + ")";
  }
  std::string capacity = FixedText(r.capacity, 2) + kilowatts;
  if (!r.cooling) capacity += " " + CliText(TTextId::kCliDefrostIncluded);
  // The values start in column 20 at least, as they did before the labels were translated.
  WriteLabelledLines(
      out,
      {
          {CliText(TTextId::kCliModel), r.model},
          {CliText(TTextId::kCliMode),
           CliText(r.cooling ? TTextId::kCliModeCooling : TTextId::kCliModeHeating)},
          {CliText(TTextId::kCliIndoor), indoor},
          {CliText(TTextId::kCliOutdoor), FixedText(r.outdoor, 1) + " °C"},
          {CliText(TTextId::kCliCapacityIndex),
           FixedText(r.capacityIndex, 1) + " (" +
               CliText(TTextId::kCliPercentOf, {r.combination ? FixedText(*r.combination, 0) : "-",
                                                FixedText(r.indexAt100, 1)}) +
               ")"},
          {CliText(TTextId::kCliCapacity), capacity},
          {CliText(TTextId::kCliPowerInput), FixedText(r.powerInput, 2) + kilowatts},
          {CliText(TTextId::kCliStatus),
           std::to_string(r.status) + (r.statusText.empty() ? "" : " " + r.statusText)},
          {CliText(TTextId::kCliPipingFactor),
           FixedText(r.pipingFactor, 4) + " " +
               CliText(TTextId::kCliLengthAndLevel,
                       {std::to_string(r.length) + metres, std::to_string(r.height) + metres})},
          {CliText(TTextId::kCliDefrostFactor), FixedText(r.defrostFactor, 4)},
          {CliText(TTextId::kCliWithPiping), FixedText(r.correctedCapacity, 2) + kilowatts},
      },
      17);
}

void WriteCapacityJson(const LTCapacityResult& r, std::ostream& out) {
  nlohmann::ordered_json json;
  json["model"] = r.model;
  // The mode words match the values --mode accepts.
  json["mode"] = r.cooling ? "cool" : "heat";
  json["indoor_db_C"] = Json(r.indoorDryBulb);
  // In heating, these keys are left out altogether rather than written as null.
  if (r.cooling) {
    json["indoor_rh_pct"] = Json(r.indoorHumidity);
    json["indoor_wb_C"] = Json(r.indoorWetBulb);
  }
  json["outdoor_C"] = Json(r.outdoor);
  json["capacity_index"] = Json(r.capacityIndex);
  json["index_at_100"] = Json(r.indexAt100);
  json["combination_pct"] = r.combination ? Json(*r.combination) : nlohmann::ordered_json();
  json["capacity_kW"] = Json(r.capacity);
  json["power_input_kW"] = Json(r.powerInput);
  // Status, length and height are plain ints. status_text is an empty string when no message
  // applies.
  json["status"] = r.status;
  json["status_text"] = r.statusText;
  json["length_m"] = r.length;
  json["height_m"] = r.height;
  json["piping_factor"] = Json(r.pipingFactor);
  json["defrost_factor"] = Json(r.defrostFactor);
  json["corrected_capacity_kW"] = Json(r.correctedCapacity);
  out << json.dump(2) << '\n';
}

int RunCapacityCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto options = ParseCliOptions(
      args,
      {TextOption("--model"),
       TextOption("--mode"),
       AirTemperatureOption("--indoor-db", "an indoor dry bulb"),
       HumidityOption("--indoor-rh"),
       {"--outdoor", LTCliOption::Kind::Number, "an outdoor temperature", " °C",
        kMinOutdoorTemperature, kMaxOutdoorTemperature},
       {"--index", LTCliOption::Kind::Number, "a capacity index", "", 0.0, kMaxCapacityIndex, true},
       {"--length", LTCliOption::Kind::Number, "an equivalent length", " m", 0.0,
        kMaxEquivalentLength},
       {"--height", LTCliOption::Kind::Number, "a level difference", " m", -kMaxEquivalentLength,
        kMaxEquivalentLength},
       AltitudeOption("--altitude"),
       TextOption("--catalogue"),
       FlagOption("--json")},
      kCapacityUsage, err);
  if (!options) return kCliNotUnderstood;
  // The text before the first space is the option name. The whole entry goes into the message, for
  // example "capacity needs --mode cool|heat".
  for (const char* needed : {"--model NAME", "--mode cool|heat", "--indoor-db T", "--outdoor T"}) {
    const std::string name = std::string(needed).substr(0, std::string(needed).find(' '));
    if (!options->Has(name)) {
      return CliReport(err, std::string("capacity needs ") + needed, kCliNotUnderstood);
    }
  }
  const std::string& mode = options->Text("--mode");
  // The match is exact and case-sensitive, so "Cool" is refused.
  if (mode != "cool" && mode != "heat") {
    return CliReport(err, "--mode needs cool or heat, not '" + mode + "'", kCliNotUnderstood);
  }
  LTCapacityConditions conditions;
  conditions.cooling = mode == "cool";
  // Heating may leave out --indoor-rh; the 50 % default below is then passed to the calculation.
  if (conditions.cooling && !options->Has("--indoor-rh")) {
    return CliReport(err,
                     "cooling needs the indoor relative humidity for the wet bulb: --indoor-rh RH "
                     "(0 to 100 %)",
                     kCliNotUnderstood);
  }
  conditions.indoorDryBulb = options->Number("--indoor-db", 0.0);
  conditions.indoorHumidity = options->Number("--indoor-rh", 50.0);
  conditions.outdoor = options->Number("--outdoor", 0.0);
  // Without --index the optional stays empty, and ComputeCapacity falls back to the index at 100
  // %.
  if (options->Has("--index")) conditions.index = options->Number("--index", 0.0);
  conditions.length = options->Number("--length", 0.0);
  conditions.height = options->Number("--height", 0.0);
  conditions.altitude = options->Number("--altitude", 0.0);
  // No pipe rises further than it is long.
  if (std::fabs(conditions.height) > conditions.length) {
    return CliReport(err,
                     "--height needs a level difference within ±" + GeneralText(conditions.length) +
                         " m (the equivalent length, --length), not '" + options->Text("--height") +
                         "'",
                     kCliNotUnderstood);
  }

  CTCliCatalogue catalogue(err);
  // Failures from here on return kCliFailed rather than kCliNotUnderstood, because the options
  // themselves were valid.
  if (!catalogue.Open(options->Text("--catalogue"))) return kCliFailed;
  const std::string& model = options->Text("--model");
  Cls_OutdoorUnit* unit = catalogue.FindOutdoorUnit(model);
  if (!unit) return CliReport(err, "no outdoor model '" + model + "' in the catalogue", kCliFailed);
  const LTCapacityResult result = ComputeCapacity(*unit, conditions);
  // No partial result is printed. A single non-finite value stops the command and is named in the
  // error.
  if (const auto bad = FirstNonFinite(result)) {
    return CliReport(err,
                     "the catalogue data of " + result.model + " give no finite " + *bad +
                         " at these conditions",
                     kCliFailed);
  }
  if (options->Has("--json")) {
    WriteCapacityJson(result, out);
  } else {
    WriteCapacityText(result, out);
  }
  return kCliDone;
}
