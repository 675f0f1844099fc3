// What an outdoor system delivers: its model's capacities at the system's conditions, the
// highest combination ratio it may reach and the room conditions its indoor units ask for.

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/IndoorUnits.h"
#include "catalogue/OutdoorCapacity.h"
#include "catalogue/OutdoorUnits.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/piping/CatalogueFacts.h"
#include "design/selection/SystemCapacity.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/TextCase.h"
#include "physics/MoistAir.h"
#include "preferences/Preferences.h"

namespace {

// The indoor units of a system that the capacity model weighs: plain units and units with a DX
// coil (in heating only those that can heat there), each with its model.
template <class Visit>
void ForEachWeighedUnit(Cls_QsOutPlacement& system, bool cooling, Visit visit) {
  for (Cls_QsIndPlacement* unit : system.GetIndoorUnits()) {
    const int table = unit->TableId();
    // Only plain indoor units and DX-coil units are weighed; every other placement below the
    // system is passed over.
    if (table != Cls_QsIndPlacement::kTableId && table != Cls_QsAXDPlacement::kTableId) continue;
    auto* model = dynamic_cast<Cls_IndoorUnit*>(unit->GetModel());
    // A unit without a model, or whose model is not an indoor model, adds no weight and no room
    // condition.
    if (!model) continue;
    // In a heat-recovery system only the units behind a BS box heat.
    if (!cooling && system.GetFamily() == 0) {
      Cls_QsDevicePlacement* ancestor = unit->GetSystemAncestor();
      // A unit with no system ancestor is left out of the heating weighting as well.
      if (!ancestor || ancestor->TableId() != Cls_QsBSBPlacement::kTableId) continue;
    }
    visit(*unit, *model);
  }
}

}  // namespace

double GetCoolingCapacity(Cls_QsOutPlacement& system, Cls_OutdoorUnit* model, const TAir& air,
                          int& status, double totalIndex, double indoorRh, double indoorTemp) {
  // The status is reset before the null check, so a missing model returns 0 while status stays
  // kCapacityOk.
  status = kCapacityOk;
  if (!model) return 0;
  return model->GetCapacityAt(true, indoorTemp, indoorRh, system.GetCoolOutdoorTemp(),
                              system.GetCoolOutdoorRH(), totalIndex, air, status);
}

double GetHeatingCapacity(Cls_QsOutPlacement& system, Cls_OutdoorUnit* model, const TAir& air,
                          int& status, double totalIndex, double indoorRh, double indoorTemp) {
  status = kCapacityOk;
  if (!model) return 0;
  return model->GetCapacityAt(false, indoorTemp, indoorRh, system.GetHeatOutdoorTemp(),
                              system.GetHeatOutdoorRH(), totalIndex, air, status);
}

double GetCoolingPowerInput(Cls_QsOutPlacement& system, Cls_OutdoorUnit* model, const TAir& air,
                            double totalIndex, double indoorRh, double indoorTemp) {
  if (!model) return 0;
  return model->GetPowerInputAt(true, indoorTemp, indoorRh, system.GetCoolOutdoorTemp(),
                                system.GetCoolOutdoorRH(), totalIndex, air);
}

double GetHeatingPowerInput(Cls_QsOutPlacement& system, Cls_OutdoorUnit* model, const TAir& air,
                            double totalIndex, double indoorRh, double indoorTemp) {
  if (!model) return 0;
  return model->GetPowerInputAt(false, indoorTemp, indoorRh, system.GetHeatOutdoorTemp(),
                                system.GetHeatOutdoorRH(), totalIndex, air);
}

double GetMaxCombination(Cls_QsOutPlacement& system) {
  // Starts at the system's target ratio, so without high ratios the result is never above the
  // target.
  double ratio = system.GetSelCombination();
  auto* model = dynamic_cast<Cls_OutdoorUnit*>(system.GetModel());
  if (model) {
    ratio = std::min(
        ratio, model->GetMaxCombinationRatio(CatalogueFacts(&system.Factory()).highCombination));
  }
  if (!system.GetAllowHighCombPerc()) return ratio;
  const double limit = system.GetHighCombinationLimit();
  ratio = std::min(ratio, limit);
  if (!model || !model->SupportsHighCombPerc()) return ratio;
  // high starts at the system's limit and drops to the lowest raised ratio of any connected series
  // the model lists as compatible; if no unit matches, it stays at the limit.
  double high = limit;
  const std::vector<Cls_IndoorUnit*>& compatible = model->GetCompatibleIndoorUnits();
  for (Cls_QsIndPlacement* unit : system.GetIndoorUnits()) {
    const int table = unit->TableId();
    if (table != Cls_QsIndPlacement::kTableId && table != Cls_QsAXDPlacement::kTableId) continue;
    const std::string& family = unit->Values().GetBytes(Cls_QsIndPlacement::kFamily);
    const std::string& series = unit->Values().GetBytes(Cls_QsOutPlacement::kSeries);
    for (Cls_IndoorUnit* indoor : compatible) {
      if (EqualNoCase(indoor->Family(), family) && EqualNoCase(indoor->Series(), series)) {
        high = std::min(high, indoor->ConnRatioIncreasedTo());
      }
    }
  }
  // The larger value wins, so matching series can lift the result above the target. Example:
  // target 130, model maximum 130, limit 150, one matching series raised to 140: ratio = 130, high
  // = 140, and 140 is returned.
  return std::max(ratio, high);
}

void GetIndoorConditions(Cls_QsOutPlacement& system, bool cooling, double& totalIndex,
                         double& humidity, double& temperature) {
  double total = 0;
  double t = 0;
  double rh = 0;
  // Each unit's room condition is weighted by its model's capacity index. Example: index 50 at 27
  // °C and index 100 at 24 °C give a total of 150 and (1350 + 2400) / 150 = 25 °C.
  ForEachWeighedUnit(system, cooling, [&](Cls_QsIndPlacement& unit, Cls_IndoorUnit& model) {
    const double w = model.CapIndex();
    total += w;
    t += w * (cooling ? unit.GetCoolIndoorTemp() : unit.GetHeatIndoorTemp());
    rh += w * (cooling ? unit.GetCoolIndoorRH() : unit.GetHeatIndoorRH());
  });
  totalIndex = total;
  // This branch is taken when no unit is weighed, or when the weighed indexes add up to zero.
  // totalIndex then stays 0, and the room conditions come from the current preferences, which
  // avoids a division by zero.
  if (total == 0) {
    const CTPreferences& p = CTPreferences::Current();
    temperature = cooling ? p.coolRoomTemp : p.heatRoomTemp;
    humidity = cooling ? p.coolRoomRH : p.heatRoomRH;
    return;
  }
  temperature = t / total;
  humidity = rh / total;
}

namespace {

// The capacity or power input of a system's model at explicit outdoor conditions, for a total
// index (negative: the connected total) and explicit or weighted room conditions.
struct LTSystemConditions {
  // The field order matters: callers brace-initialise cooling, outdoorTemp and outdoorRh in that
  // order and fill the remaining fields afterwards.
  bool cooling = true;
  double outdoorTemp = 0;
  double outdoorRh = 0;
  double totalIndex = 0;
  double indoorRh = 0;
  double indoorTemp = 0;
};

double CapacityOrPower(Cls_OutdoorUnit& model, const LTSystemConditions& c, bool power) {
  // A default TAir is built for each call. The capacity status goes into a local and is dropped,
  // so callers of this helper cannot tell why a value is 0.
  const TAir air;
  int status = kCapacityOk;
  if (power) {
    return model.GetPowerInputAt(c.cooling, c.indoorTemp, c.indoorRh, c.outdoorTemp, c.outdoorRh,
                                 c.totalIndex, air);
  }
  return model.GetCapacityAt(c.cooling, c.indoorTemp, c.indoorRh, c.outdoorTemp, c.outdoorRh,
                             c.totalIndex, air, status);
}

}  // namespace

// The system's own outdoor fields are not touched: the given outdoor conditions go to the
// capacity model directly, which gives what writing and restoring them would.
double GetAvailableCapacity(Cls_QsOutPlacement& system, Cls_OutdoorUnit* model, bool cooling,
                            double outdoorRh, double outdoorTemp) {
  // Family 2 yields 0 in heating, as in every entry point below that takes a mode.
  if (!model || (!cooling && system.GetFamily() == 2)) return 0;
  LTSystemConditions c{cooling, outdoorTemp, outdoorRh};
  // The connected index total becomes the total index. With no weighed unit, the model is asked at
  // index 0 with the preference room conditions.
  GetIndoorConditions(system, cooling, c.totalIndex, c.indoorRh, c.indoorTemp);
  return CapacityOrPower(*model, c, false);
}

namespace {

// The capacity or power input at the model's 100 % index, with the weighted room conditions of
// the mode.
double AtFullIndex(Cls_QsOutPlacement& system, Cls_OutdoorUnit& model, bool cooling,
                   double outdoorRh, double outdoorTemp, bool power) {
  LTSystemConditions c{cooling, outdoorTemp, outdoorRh};
  double connected = 0;
  // Only the weighted room conditions are kept here; the connected total is discarded and replaced
  // by the 100 % index.
  GetIndoorConditions(system, cooling, connected, c.indoorRh, c.indoorTemp);
  c.totalIndex = model.GetCapacityIndexAt(100);
  return CapacityOrPower(model, c, power);
}

}  // namespace

double GetCapacityAt100(Cls_QsOutPlacement& system, Cls_OutdoorUnit* model, bool cooling,
                        double outdoorRh, double outdoorTemp) {
  if (!model || (!cooling && system.GetFamily() == 2)) return 0;
  return AtFullIndex(system, *model, cooling, outdoorRh, outdoorTemp, false);
}

double GetPowerInputAt100(Cls_QsOutPlacement& system, Cls_OutdoorUnit* model, bool cooling,
                          double outdoorRh, double outdoorTemp) {
  if (!model || (!cooling && system.GetFamily() == 2)) return 0;
  return AtFullIndex(system, *model, cooling, outdoorRh, outdoorTemp, true);
}

namespace {

LTSystemConditions NominalConditions(Cls_OutdoorUnit& model, bool cooling) {
  // The rating point uses the model's nominal indoor and outdoor temperatures, 50 % humidity on
  // both sides and the 100 % index. It does not depend on the system's indoor units.
  LTSystemConditions c;
  c.cooling = cooling;
  c.outdoorTemp = cooling ? model.NomAmbientTempCooling() : model.NomAmbientTempHeating();
  c.outdoorRh = 50;
  c.totalIndex = model.GetCapacityIndexAt(100);
  c.indoorRh = 50;
  c.indoorTemp = cooling ? model.NomIndoorTempCooling() : model.NomIndoorTempHeating();
  return c;
}

}  // namespace

double GetNominalCapacity(Cls_QsOutPlacement& system, Cls_OutdoorUnit* model, bool cooling) {
  // The system is consulted only for its family here; the result depends on the model alone.
  if (!model || (!cooling && system.GetFamily() == 2)) return 0;
  return CapacityOrPower(*model, NominalConditions(*model, cooling), false);
}

double GetNominalPowerInput(Cls_QsOutPlacement& system, Cls_OutdoorUnit* model, bool cooling) {
  if (!model || (!cooling && system.GetFamily() == 2)) return 0;
  return CapacityOrPower(*model, NominalConditions(*model, cooling), true);
}
