/*
 * Derives text and number values that the report's tables, paragraphs and CSV export share, from
 * placements, devices and preferences. Each function reads only its arguments, keeps no state and
 * returns text, a list of texts or an optional number. Empty text stands for a value that is
 * absent or zero.
 */
#include "report/ReportValues.h"

#include <cmath>

#include "catalogue/Devices.h"
#include "catalogue/OutdoorUnits.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "design/model/ValueFormat.h"
#include "design/piping/RefrigerantCharge.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/ProgramTexts.h"
#include "preferences/Preferences.h"

std::string PlacementModelText(const Cls_QsDevicePlacement& placement) {
  int charset = 0;
  std::string text;
  // The character set the model name comes with is not used; only the text is returned.
  placement.GetModelName(charset, text);
  return text;
}

std::string SystemTitle(const Cls_QsOutPlacement& system) {
  return system.Name() + " - " + PlacementModelText(system);
}

std::optional<long> CombinationRatioPercent(Cls_QsOutPlacement& system) {
  auto* model = dynamic_cast<Cls_OutdoorUnit*>(system.GetModel());
  if (!model) return std::nullopt;
  const double at100 = model->GetCapacityIndexAt(100);
  // The negated test also turns away a NaN or negative index, not only 0, so the division below
  // never divides by zero.
  if (!(at100 > 0)) return std::nullopt;
  // With a counted sum of 65 and an index of 50 at 100 %, the result is lround(130.0) = 130.
  return std::lround(100 * system.GetCapacityIndexSum(true) / at100);
}

std::string CombinationRatioLine(Cls_QsOutPlacement& system) {
  // A system without a ratio shows "0" in the message.
  return TBaseMsg::GetText(kMsgCombinationAtConditions,
                           CTMsgList{std::to_string(CombinationRatioPercent(system).value_or(0))});
}

bool HasManualLengths(const std::vector<Cls_QsOutPlacement*>& systems) {
  for (Cls_QsOutPlacement* system : systems) {
    // Returns at the first locked system; an empty list gives false.
    if (system->GetLocked()) return true;
  }
  return false;
}

std::string DimensionsText(Cls_Device& device) {
  double width = 0;
  double height = 0;
  double depth = 0;
  double weight = 0;
  device.GetDimensions(width, height, depth, weight);
  // When any of the three sizes is 0 the result is empty.
  if (width == 0 || height == 0 || depth == 0) return {};
  return Cls_QsProject::FormatShortLength(false, width) + "x" +
         Cls_QsProject::FormatShortLength(false, height) + "x" +
         Cls_QsProject::FormatShortLength(false, depth);
}

std::string CurrentText(double amps) {
  // Zero and negative currents give empty text.
  return amps > 0 ? FormatGeneralNumber(amps) : std::string();
}

std::vector<std::string> AutoRechargeLines(const std::vector<Cls_QsOutPlacement*>& systems) {
  std::vector<std::string> lines;
  for (Cls_QsOutPlacement* system : systems) {
    double minimum = 0;
    // AutoRechargeNote decides whether the system needs the note and fills in the minimum quoted
    // in the message.
    if (AutoRechargeNote(*system, minimum)) {
      lines.push_back(TBaseMsg::GetText(kMsgAutoRechargeImpossible,
                                        CTMsgList{system->Name(), FormatGeneralNumber(minimum)}));
    }
  }
  return lines;
}

std::string DischargeNote(const CTPreferences& preferences) {
  return UiText(TTextId::kReportDischargeNote,
                {Cls_QsProject::FormatTemperature(true, preferences.reportOutsideTemp)});
}
