/*
 * Implements the air command. It takes a dry bulb, exactly one of relative humidity or wet bulb,
 * and an optional altitude, and from them derives the whole moist-air state with TAir at the
 * pressure of that altitude. AirFromHumidity computes directly, while AirFromWetBulb goes through
 * enthalpy and can reject a wet bulb. RunAirCommand chooses between the two, turns a rejection
 * into an error naming the accepted range, and writes the state either as labelled text or as
 * JSON.
 */
#include "cli/AirCommand.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "cli/CliErrors.h"
#include "cli/CliOptions.h"
#include "cli/CliTexts.h"
#include "designfile/PlainText.h"
#include "i18n/TextId.h"
#include "physics/MoistAir.h"

namespace {

const char kAirUsage[] =
    "usage: qrnsolvo-cli air --db T (--rh RH | --wb T) [--altitude M] [--json]\n";

}  // namespace

LTAirState AirFromHumidity(double altitude, double dryBulb, double relativeHumidity) {
  const TAir air(altitude);
  LTAirState state;
  state.altitude = altitude;
  // The pressure depends only on the altitude given to TAir.
  state.pressure = air.Pressure();
  state.dryBulb = dryBulb;
  state.relativeHumidity = relativeHumidity;
  state.humidityRatio = air.HumidityRatio(dryBulb, relativeHumidity);
  state.wetBulb = air.WetBulbTemperature(dryBulb, relativeHumidity);
  // At 0 % humidity the humidity ratio is 0, so dewPoint stays empty. It shows as the no-dew-point
  // text and as JSON null.
  if (state.humidityRatio > 0.0) state.dewPoint = air.DewPoint(state.humidityRatio);
  state.enthalpy = TAir::Enthalpy(dryBulb, state.humidityRatio);
  state.specificVolume = air.SpecificVolume(dryBulb, relativeHumidity);
  return state;
}

std::optional<LTAirState> AirFromWetBulb(double altitude, double dryBulb, double wetBulb) {
  const TAir air(altitude);
  // The air is on the line of constant enthalpy through the saturated state at the wet bulb.
  const double enthalpy = TAir::Enthalpy(wetBulb, air.HumidityRatio(wetBulb, 100.0));
  // The enthalpy is solved for moisture at the dry bulb. A wet bulb too far below the dry bulb
  // leaves less enthalpy than the dry air alone holds, so the ratio comes out negative and the
  // state is refused.
  const double humidityRatio = TAir::HumidityRatioFromEnthalpy(dryBulb, enthalpy);
  if (humidityRatio < 0.0) return std::nullopt;
  LTAirState state;
  state.altitude = altitude;
  state.pressure = air.Pressure();
  state.dryBulb = dryBulb;
  // A wet bulb equal to the dry bulb reads a hair above 100 % through the search tolerance.
  state.relativeHumidity = std::min(air.RelativeHumidity(dryBulb, humidityRatio), 100.0);
  state.humidityRatio = humidityRatio;
  state.wetBulb = wetBulb;
  if (humidityRatio > 0.0) state.dewPoint = air.DewPoint(humidityRatio);
  // The enthalpy is kept from the wet-bulb step, not recomputed from the clamped humidity.
  state.enthalpy = enthalpy;
  // The clamped humidity is used, so the volume is never computed above saturation.
  state.specificVolume = air.SpecificVolume(dryBulb, state.relativeHumidity);
  return state;
}

void WriteAirText(const LTAirState& s, std::ostream& out) {
  const std::string celsius = " °C";
  // Pressure is shown in whole pascals. The humidity ratio is shown in g/kg with two decimals, for
  // example 0.0093 kg/kg as "9.30". The specific volume gets four decimals.
  WriteLabelledLines(
      out, {
               {CliText(TTextId::kCliPressure),
                FixedText(s.pressure, 0) + " " + CliText(TTextId::kCliUnitPa)},
               {CliText(TTextId::kCliDryBulb), FixedText(s.dryBulb, 1) + celsius},
               {CliText(TTextId::kCliRelativeHumidity), FixedText(s.relativeHumidity, 1) + " %"},
               {CliText(TTextId::kCliHumidityRatio),
                FixedText(s.humidityRatio * 1000.0, 2) + " " + CliText(TTextId::kCliUnitGramPerKg)},
               {CliText(TTextId::kCliWetBulb), FixedText(s.wetBulb, 1) + celsius},
               {CliText(TTextId::kCliDewPoint), s.dewPoint ? FixedText(*s.dewPoint, 1) + celsius
                                                           : CliText(TTextId::kCliNoDewPoint)},
               {CliText(TTextId::kCliEnthalpy),
                FixedText(s.enthalpy, 1) + " " + CliText(TTextId::kCliUnitKjPerKg)},
               // The code page has no cube sign: it follows the unit text.
               {CliText(TTextId::kCliSpecificVolume), FixedText(s.specificVolume, 4) + " " +
                                                          CliText(TTextId::kCliUnitM) + "³/" +
                                                          CliText(TTextId::kCliUnitKg)},
           });
}

void WriteAirJson(const LTAirState& s, std::ostream& out) {
  // ordered_json keeps the keys in the order listed here. The units are in the key names, and the
  // humidity ratio stays in kg/kg, unlike the g/kg of the text output.
  const nlohmann::ordered_json json = {
      {"altitude_m", s.altitude},
      {"pressure_Pa", s.pressure},
      {"dry_bulb_C", s.dryBulb},
      {"relative_humidity_pct", s.relativeHumidity},
      {"humidity_ratio_kg_per_kg", s.humidityRatio},
      {"wet_bulb_C", s.wetBulb},
      {"dew_point_C", s.dewPoint ? nlohmann::ordered_json(*s.dewPoint) : nlohmann::ordered_json()},
      {"enthalpy_kJ_per_kg", s.enthalpy},
      {"specific_volume_m3_per_kg", s.specificVolume},
  };
  // The output is indented by two spaces and ends with a newline.
  out << json.dump(2) << '\n';
}

int RunAirCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // The parser is given the usage text and err. An empty result means the arguments were not
  // understood.
  const auto options =
      ParseCliOptions(args,
                      {AirTemperatureOption("--db", "a dry bulb"), HumidityOption("--rh"),
                       AirTemperatureOption("--wb", "a wet bulb"), AltitudeOption("--altitude"),
                       FlagOption("--json")},
                      kAirUsage, err);
  if (!options) return kCliNotUnderstood;
  if (!options->Has("--db")) {
    return CliReport(err, "air needs the dry bulb: --db T", kCliNotUnderstood);
  }
  // Has returns the same value for both options when both are given or neither is, and exactly one
  // is required.
  if (options->Has("--rh") == options->Has("--wb")) {
    return CliReport(err,
                     "air needs either the relative humidity (--rh RH) or the wet bulb (--wb T)",
                     kCliNotUnderstood);
  }
  // When --altitude is not given, sea level (0 m) is used.
  const double altitude = options->Number("--altitude", 0.0);
  const double db = options->Number("--db", 0.0);
  std::optional<LTAirState> state;
  if (options->Has("--rh")) {
    state = AirFromHumidity(altitude, db, options->Number("--rh", 0.0));
  } else {
    const double wb = options->Number("--wb", 0.0);
    // A wet bulb above the dry bulb is refused without a calculation; an equal one is saturated
    // air. In both refusal cases, state stays empty and the branch below reports the error.
    if (wb <= db) state = AirFromWetBulb(altitude, db, wb);
    if (!state) {
      // Rounded up, so that the lowest value shown is accepted.
      const double dryAir = std::ceil(TAir(altitude).WetBulbTemperature(db, 0.0) * 10.0) / 10.0;
      // When dry air's wet bulb lies below kAirMinTemperature, that floor is named instead.
      const std::string lowest = dryAir >= kAirMinTemperature
                                     ? FixedText(dryAir, 1) + " °C (dry air)"
                                     : GeneralText(kAirMinTemperature) + " °C";
      return CliReport(err,
                       "--wb needs a wet bulb from " + lowest + " to " + GeneralText(db) +
                           " °C (the dry bulb), not '" + options->Text("--wb") + "'",
                       kCliNotUnderstood);
    }
  }
  // state is set here: the --rh branch always fills it, and the --wb branch has returned if it did
  // not.
  if (options->Has("--json")) {
    WriteAirJson(*state, out);
  } else {
    WriteAirText(*state, out);
  }
  return kCliDone;
}
