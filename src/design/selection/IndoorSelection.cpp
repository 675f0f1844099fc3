// The model choice of an indoor unit within its system, and what the unit then delivers.

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "catalogue/IndoorUnits.h"
#include "catalogue/OutdoorCapacity.h"
#include "catalogue/OutdoorUnits.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "design/model/ValueFormat.h"
#include "design/piping/CatalogueFacts.h"
#include "design/selection/SystemCapacity.h"
#include "design/selection/SystemSelection.h"
#include "i18n/MessageNumbers.h"
#include "i18n/TextCase.h"
#include "objectstore/DbViews.h"
#include "objectstore/ListSort.h"
#include "physics/MoistAir.h"

namespace {

using Level = Cls_QsDevicePlacement::ErrorLevel;

std::string FullNameOf(const CTDbObject& object) {
  std::string text;
  object.GetFullName(text);
  return text;
}

// The capacity index of an outdoor model at its largest combination ratio.
double IndexAtLargestRatio(Cls_OutdoorUnit& outdoor) {
  return outdoor.GetCapacityIndexAt(
      outdoor.GetMaxCombinationRatio(CatalogueFacts(&outdoor.Factory()).highCombination));
}

// A share of the outdoor capacity q for a model of index capIndex at the estimated total; none
// when there is no estimate to share by.
double ShareOf(double capIndex, double q, double estimate) {
  // Scales q by the model's part of the estimate; for example capIndex 50, q 28 and estimate 200
  // give 50 × 28 / 200 = 7. An estimate of 0 or below gives 0 rather than a division by zero.
  return estimate > 0 ? capIndex * q / estimate : 0;
}

// The match is by pointer identity against the outdoor model's compatible list, so only that same
// catalogue object counts as compatible.
bool IsCompatible(Cls_OutdoorUnit& outdoor, const CTDbObject* model) {
  const std::vector<Cls_IndoorUnit*>& compatible = outdoor.GetCompatibleIndoorUnits();
  return std::find(compatible.begin(), compatible.end(), model) != compatible.end();
}

// Any status other than outside-the-cooling-table maps to kMsgFirstStatus.
int CoolingStatusMessage(int status) {
  return status == kCapacityOutsideCoolingTable ? kMsgCoolingTable : kMsgFirstStatus;
}

int HeatingStatusMessage(int status) {
  return status == kCapacityOutsideHeatingTable ? kMsgHeatingTable : kMsgHeatingEnvelope;
}

}  // namespace

// Keeps the outdoor model's compatible indoor models whose series and family match without regard
// to case. The connection-ratio rule works like this: with maxCombination 130, a limit of 100 or
// one of 150 is kept, but a limit of 120 is dropped. The order ListSort gives by CapIndex is the
// order in which the automatic choice tries candidates, taking the first that fits.
std::vector<Cls_IndoorUnit*> IndoorCandidates(Cls_OutdoorUnit& outdoor, const std::string& series,
                                              const std::string& family, double maxCombination) {
  std::vector<Cls_IndoorUnit*> candidates;
  for (Cls_IndoorUnit* model : outdoor.GetCompatibleIndoorUnits()) {
    if (!EqualNoCase(model->Series(), series) || !EqualNoCase(model->Family(), family)) continue;
    const double limit = model->MaxConnRatio();
    if (limit <= 100 || limit >= maxCombination) candidates.push_back(model);
  }
  ListSort(candidates, [](Cls_IndoorUnit* later, Cls_IndoorUnit* earlier) {
    return later->CapIndex() < earlier->CapIndex();
  });
  return candidates;
}

namespace {

// The candidate lists of an outdoor model, kept with the catalogue's views of its record for
// every check that asks again (the lists only depend on the catalogue and their key).
struct LTIndoorCandidateView : CTDbView {
  // One cached list per key of series, family and maxCombination, since the filter in
  // IndoorCandidates depends on all three.
  struct LTEntry {
    std::string series;
    std::string family;
    double maxCombination;
    std::vector<Cls_IndoorUnit*> models;
  };
  // Guards entries: the view is shared through SharedViewOf, so lookup and append happen under
  // this lock.
  std::mutex mutex;
  // Entries are held by unique_ptr so that the models vectors stay at fixed addresses when entries
  // grows; Candidates hands out references to them.
  std::vector<std::unique_ptr<LTEntry>> entries;
};

}  // namespace

// Looks up in two levels. The context's own entries_ are keyed by outdoor object, series and
// family, and skip the lock. The shared view is keyed by the context's maxCombination_ instead of
// the outdoor object. The returned reference lives as long as that view entry or the context's
// own_ list.
const std::vector<Cls_IndoorUnit*>& CTSelectionContext::Candidates(Cls_OutdoorUnit& outdoor,
                                                                   const std::string& series,
                                                                   const std::string& family) {
  for (const auto& entry : entries_) {
    if (entry->outdoor == &outdoor && EqualNoCase(entry->series, series) &&
        EqualNoCase(entry->family, family)) {
      return *entry->models;
    }
  }
  const std::vector<Cls_IndoorUnit*>* models = nullptr;
  if (auto* view = SharedViewOf<LTIndoorCandidateView>(outdoor)) {
    std::lock_guard lock(view->mutex);
    for (const auto& entry : view->entries) {
      if (entry->maxCombination == maxCombination_ && EqualNoCase(entry->series, series) &&
          EqualNoCase(entry->family, family)) {
        models = &entry->models;
        break;
      }
    }
    // The list is built while the lock is held, so two callers asking for the same key append only
    // one entry.
    if (!models) {
      view->entries.push_back(
          std::make_unique<LTIndoorCandidateView::LTEntry>(LTIndoorCandidateView::LTEntry{
              series, family, maxCombination_,
              IndoorCandidates(outdoor, series, family, maxCombination_)}));
      models = &view->entries.back()->models;
    }
  } else {
    // A model that is not a stored record keeps its lists with the context.
    own_.push_back(std::make_unique<std::vector<Cls_IndoorUnit*>>(
        IndoorCandidates(outdoor, series, family, maxCombination_)));
    models = own_.back().get();
  }
  // Remembering the pointer lets later calls for this outdoor object return at the first loop
  // without locking.
  entries_.push_back(
      std::make_unique<LTCandidateEntry>(LTCandidateEntry{&outdoor, series, family, models}));
  return *models;
}

// Caches results by exact equality of dryBulb and humidity in a linear list; the air argument is
// not part of the key.
double CTSelectionContext::WetBulb(const TAir& air, double dryBulb, double humidity) {
  for (const LTWetBulb& known : wetBulbs_) {
    if (known.dryBulb == dryBulb && known.humidity == humidity) return known.wetBulb;
  }
  const double wetBulb = air.WetBulbTemperature(dryBulb, humidity);
  wetBulbs_.push_back({dryBulb, humidity, wetBulb});
  return wetBulb;
}

// A unit that takes part in the model choice has its model checked (manual selection) or chosen
// (trial model), with errors set on the unit. The remote-controller arrangement is then checked
// only if no error is present. Capacity status errors end the call before that check.
void SelectModelInSystem(Cls_QsIndPlacement& unit, Cls_QsOutPlacement& system,
                         Cls_OutdoorUnit* outdoor, const TAir& air, double heatingEstimate,
                         double coolingEstimate, CTSelectionContext* context) {
  // The outdoor model's name, for the messages only.
  const auto outdoorName = [&] { return outdoor ? outdoor->Name() : std::string(); };
  const int family = system.GetFamily();
  // False when the unit hangs below something else, such as a BS box whose own ancestor is the
  // system; GetUnitCapacity walks that same step.
  const bool onSystem = unit.GetSystemAncestor() == &system;

  // The choice or check of the model; returns false when the operation ends without the
  // remote-controller check.
  const auto choose = [&]() -> bool {
    const double maxCombination = context ? context->MaxCombination() : GetMaxCombination(system);
    // Without an outdoor model, a hand-chosen model is kept and an automatic one is cleared; true
    // lets the remote check run.
    if (!outdoor) {
      if (!unit.GetManualSelect()) unit.SetTrialModel(nullptr);
      return true;
    }
    const double largest = IndexAtLargestRatio(*outdoor);
    // Estimates are capped at the index of the largest combination ratio; an estimate of 260
    // against a largest of 230 is evaluated at 230.
    const double ec = std::min(coolingEstimate, largest);
    const double eh = std::min(heatingEstimate, largest);
    const double coolRh = unit.GetCoolIndoorRH();
    const double coolT = unit.GetCoolIndoorTemp();
    const double heatRh = unit.GetHeatIndoorRH();
    const double heatT = unit.GetHeatIndoorTemp();
    int status = kCapacityOk;
    // The system's cooling capacity at the unit's room conditions; a check knows the wet bulb of
    // each room condition once.
    const auto coolingCapacity = [&](double estimate) {
      if (!context)
        return GetCoolingCapacity(system, outdoor, air, status, estimate, coolRh, coolT);
      status = kCapacityOk;
      return outdoor->GetCoolingCapacityAtWetBulb(context->WetBulb(air, coolT, coolRh),
                                                  system.GetCoolOutdoorTemp(), estimate, status);
    };

    if (unit.GetManualSelect()) {
      CTDbObject* chosen = unit.GetModel();
      auto* model = dynamic_cast<Cls_IndoorUnit*>(chosen);
      if (!model) {
        unit.SetError(kMsgNoModelChosen, FullNameOf(unit), Level::kErrorLevel3);
        return true;
      }
      if (!IsCompatible(*outdoor, model)) {
        unit.SetError(kMsgModelNotCombinable, FullNameOf(*model), Level::kErrorLevel3,
                      outdoorName());
        return true;
      }
      const double limit = model->MaxConnRatio();
      if (limit > 100 && limit < maxCombination) {
        unit.SetError(kMsgIndoorRatioLimit, FullNameOf(*model), Level::kErrorLevel3,
                      FormatGeneralNumber(limit));
        return true;
      }
      // Only the status matters here; the capacity value is discarded.
      coolingCapacity(ec);
      if (status != kCapacityOk) {
        unit.SetError(CoolingStatusMessage(status), outdoorName(), Level::kErrorLevel3,
                      FullNameOf(unit));
        return false;
      }
      // Heating is checked where family 1 applies, or family 0 with the unit not directly on the
      // system. The same family rules reject heating requirements in the automatic path below.
      if (family == 1 || (family == 0 && !onSystem)) {
        GetHeatingCapacity(system, outdoor, air, status, eh, heatRh, heatT);
        if (status != kCapacityOk) {
          unit.SetError(HeatingStatusMessage(status), outdoorName(), Level::kErrorLevel3,
                        FullNameOf(unit));
          return false;
        }
      }
      return true;
    }

    // Automatic choice: the smallest candidate that meets every requirement.
    const double rs = unit.GetCoolCapReqSensible();
    const double rt = unit.GetCoolCapReqTotal();
    const double rh = unit.GetHeatCapReq();
    // A heating requirement that the system arrangement cannot meet fails before any capacity is
    // computed.
    if (rh > 0) {
      if (family == 2) {
        unit.SetError(kMsgCoolingOnlySystem, outdoorName(), Level::kErrorLevel3, FullNameOf(unit));
        return false;
      }
      if (family == 0 && onSystem) {
        unit.SetError(kMsgHeatingNeedsBox, outdoorName(), Level::kErrorLevel3, FullNameOf(unit));
        return false;
      }
    }
    const std::string& series = unit.Values().GetBytes(Cls_QsIndPlacement::kSeries);
    const std::string& unitFamily = unit.Values().GetBytes(Cls_QsIndPlacement::kFamily);
    // own gives the candidate list storage when there is no context, so the reference below stays
    // valid.
    std::vector<Cls_IndoorUnit*> own;
    if (!context) own = IndoorCandidates(*outdoor, series, unitFamily, maxCombination);
    const std::vector<Cls_IndoorUnit*>& candidates =
        context ? context->Candidates(*outdoor, series, unitFamily) : own;
    // With no candidates the trial model is cleared, and true lets the remote check run (on a unit
    // that then has an error).
    if (candidates.empty()) {
      unit.SetError(kMsgNoCandidates, series + "/" + unitFamily, Level::kErrorLevel3,
                    outdoorName());
      unit.SetTrialModel(nullptr);
      return true;
    }
    // A capacity that no requirement asks for is 0 and its status does not matter, so it is
    // not evaluated.
    double qc = 0;
    if (rs > 0 || rt > 0) {
      qc = coolingCapacity(ec) * unit.CoolPipingFactor();
      if (status != kCapacityOk) {
        unit.SetError(CoolingStatusMessage(status), outdoorName(), Level::kErrorLevel3,
                      FullNameOf(unit));
        return false;
      }
    }
    double qh = 0;
    if (rh > 0) {
      qh = GetHeatingCapacity(system, outdoor, air, status, eh, heatRh, heatT) *
           unit.HeatPipingFactor();
      if (status != kCapacityOk) {
        unit.SetError(HeatingStatusMessage(status), outdoorName(), Level::kErrorLevel3,
                      FullNameOf(unit));
        return false;
      }
    }
    Cls_IndoorUnit* chosen = nullptr;
    bool sensibleFailed = false;
    bool totalFailed = false;
    // The failure flags are reset for each candidate, so after the loop they describe only the
    // last candidate tried. A last candidate that failed on heating leaves both flags false, which
    // leads to kMsgNoHeating.
    for (Cls_IndoorUnit* candidate : candidates) {
      sensibleFailed = false;
      totalFailed = false;
      const double index = candidate->CapIndex();
      if (rs > 0) {
        const double share = ShareOf(index, qc, ec);
        // The sensible part never exceeds the share, so a share below the requirement fails
        // without the coil model.
        const double sensible =
            share < rs ? share
                       : air.SensibleCapacity(candidate->HighBypass() * 100, candidate->HighFan(),
                                              coolRh, coolT, share);
        if (sensible < rs) {
          sensibleFailed = true;
          continue;
        }
      }
      // The total check uses the share itself, computed again with the same inputs as the sensible
      // check.
      if (rt > 0 && ShareOf(index, qc, ec) < rt) {
        totalFailed = true;
        continue;
      }
      if (rh > 0 && ShareOf(index, qh, eh) < rh) continue;
      chosen = candidate;
      break;
    }
    if (!chosen) {
      const std::string what = series + "/" + unitFamily;
      if (sensibleFailed) {
        unit.SetError(kMsgNoSensible, what, Level::kErrorLevel3,
                      Cls_QsProject::FormatPower(true, rs));
      } else if (totalFailed) {
        unit.SetError(kMsgNoTotal, what, Level::kErrorLevel3, Cls_QsProject::FormatPower(true, rt));
      } else {
        unit.SetError(kMsgNoHeating, what, Level::kErrorLevel3,
                      Cls_QsProject::FormatPower(true, rh));
      }
    }
    // A null chosen clears any previous trial model.
    unit.SetTrialModel(chosen);
    return true;
  };

  if (unit.TakesPartInModelChoice()) {
    // False means a capacity status error: the heat-recovery warning and the remote check are both
    // skipped.
    if (!choose()) return;
    // A unit directly on a heat-recovery system only cools.
    if (family == 0 && onSystem && outdoor && !unit.HasError()) {
      unit.SetError(kMsgHeatingNeedsBox, FullNameOf(unit), Level::kWarning, outdoorName());
    }
  }

  // The remote-controller arrangement, for a unit without error.
  if (unit.HasError()) return;
  const int remoteType = unit.GetRemoteType();
  const bool usesOther = remoteType == Cls_QsIndPlacement::kRemoteOfNextUnit ||
                         remoteType == Cls_QsIndPlacement::kRemoteOfPreviousUnit;
  // An AXD unit must use the remote of the next or the previous unit.
  if (unit.TableId() == Cls_QsAXDPlacement::kTableId && !usesOther) {
    unit.SetError(kMsgAXDNeedsRemote, {}, Level::kErrorLevel1);
  } else if (unit.HasOwnRemote(false)) {
    int count = 0;
    int maximum = 0;
    // Fills count and maximum. A maximum of 0 applies no size limit. With count 5 and maximum 4,
    // the error names "4".
    unit.GetRemoteGroup(count, maximum);
    if (count > 1 && !unit.MayHeadRemoteGroup()) {
      unit.SetError(kMsgCannotHeadGroup, FullNameOf(unit), Level::kErrorLevel1);
    } else if (maximum > 0 && count > maximum) {
      unit.SetError(kMsgRemoteTooMany, std::to_string(maximum), Level::kErrorLevel1, unit.Name());
    }
  } else if (remoteType == Cls_QsIndPlacement::kRemoteOfNextUnit &&
             !system.GetNextRemoteUnit(unit)) {
    unit.SetError(kMsgNoNextRemote, {}, Level::kErrorLevel1);
  } else if (remoteType == Cls_QsIndPlacement::kRemoteOfPreviousUnit &&
             !system.GetPreviousRemoteUnit(unit)) {
    unit.SetError(kMsgNoPreviousRemote, {}, Level::kErrorLevel1);
  }
}

// Returns 0 without an indoor model or an outdoor model on the system, looked up past a BS box. It
// also returns 0 for heating on family 2, or on family 0 when the unit is not below a box.
// Otherwise it is the model's share of the capacity at the system's index sum.
double GetUnitCapacity(Cls_QsIndPlacement& unit, bool cooling, bool totalOnly, bool at100) {
  auto* model = dynamic_cast<Cls_IndoorUnit*>(unit.GetModel());
  if (!model) return 0;
  Cls_QsDevicePlacement* ancestor = unit.GetSystemAncestor();
  const bool onBox = ancestor && ancestor->TableId() == Cls_QsBSBPlacement::kTableId;
  if (onBox) ancestor = ancestor->GetSystemAncestor();
  auto* system = dynamic_cast<Cls_QsOutPlacement*>(ancestor);
  auto* outdoor = system ? dynamic_cast<Cls_OutdoorUnit*>(system->GetModel()) : nullptr;
  if (!outdoor) return 0;
  if (!cooling) {
    const int family = outdoor->Family();
    if (family == 2 || (family == 0 && !onBox)) return 0;
  }
  const TAir air;
  const double at100Index = outdoor->GetCapacityIndexAt(100);
  double p = std::min(system->GetCapacityIndexSum(cooling), IndexAtLargestRatio(*outdoor));
  // The sum is capped at the largest-ratio index and raised to the index at 100 when it is smaller
  // or at100 is set. For example, a sum of 80 against an at-100 index of 100 gives p = 100; a
  // model of index 25 with q 28 then gets 7.
  if (at100 || p < at100Index) p = at100Index;
  int status = kCapacityOk;
  double q = 0;
  if (cooling) {
    q = GetCoolingCapacity(*system, outdoor, air, status, p, unit.GetCoolIndoorRH(),
                           unit.GetCoolIndoorTemp()) *
        unit.CoolPipingFactor();
  } else {
    q = GetHeatingCapacity(*system, outdoor, air, status, p, unit.GetHeatIndoorRH(),
                           unit.GetHeatIndoorTemp()) *
        unit.HeatPipingFactor();
  }
  const double share = ShareOf(model->CapIndex(), q, p);
  // Cooling returns the sensible part of the share unless totalOnly is set; heating always returns
  // the share.
  if (cooling && !totalOnly) {
    return air.SensibleCapacity(model->HighBypass() * 100, model->HighFan(), unit.GetCoolIndoorRH(),
                                unit.GetCoolIndoorTemp(), share);
  }
  return share;
}
