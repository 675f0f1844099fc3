// The model choice of an indoor unit within its system, and what the unit then delivers.

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "catalogue/IndoorUnits.h"
#include "catalogue/OutdoorCapacity.h"
#include "catalogue/OutdoorUnits.h"
#include "design/CatalogueFacts.h"
#include "design/QsBSBPlacement.h"
#include "design/QsIndPlacement.h"
#include "design/QsIndVariantPlacements.h"
#include "design/QsOutPlacement.h"
#include "design/QsProject.h"
#include "design/SystemSelection.h"
#include "design/ValueFormat.h"
#include "i18n/MessageNumbers.h"
#include "i18n/TextCase.h"
#include "objectstore/DbViews.h"
#include "objectstore/ListSort.h"
#include "physics/MoistAir.h"

namespace {

using Level = Cls_QsDevicePlacement::ErrorLevel;

// Wraps GetFullName, which writes into an out parameter, so that the name can be used as a value.
std::string FullNameOf(const CTDbObject& object) {
  std::string text;
  object.GetFullName(text);
  return text;
}

// The capacity index of an outdoor model at its largest combination ratio.
double IndexAtLargestRatio(Cls_OutdoorUnit& outdoor) {
  // The largest combination ratio is read with the catalogue fact highCombination of the model's
  // own factory.
  return outdoor.GetCapacityIndexAt(
      outdoor.GetMaxCombinationRatio(CatalogueFacts(&outdoor.Factory()).highCombination));
}

// A share of the outdoor capacity q for a model of index capIndex at the estimated total; none
// when there is no estimate to share by.
double ShareOf(double capIndex, double q, double estimate) {
  // Example: a unit of index 50, with an outdoor capacity of 28 and an estimated index total of
  // 200, gets 50 × 28 / 200 = 7. A zero or negative estimate yields 0, so any requirement above 0
  // then fails.
  return estimate > 0 ? capIndex * q / estimate : 0;
}

// Compares by pointer, so a model counts only when it is the very catalogue object listed by the
// outdoor model.
bool IsCompatible(Cls_OutdoorUnit& outdoor, const CTDbObject* model) {
  const std::vector<Cls_IndoorUnit*>& compatible = outdoor.GetCompatibleIndoorUnits();
  return std::find(compatible.begin(), compatible.end(), model) != compatible.end();
}

// Only the outside-cooling-table status has its own message; every other cooling status reports
// kMsgFirstStatus.
int CoolingStatusMessage(int status) {
  return status == kCapacityOutsideCoolingTable ? kMsgCoolingTable : kMsgFirstStatus;
}

// Only the outside-heating-table status has its own message; every other heating status reports
// kMsgHeatingEnvelope.
int HeatingStatusMessage(int status) {
  return status == kCapacityOutsideHeatingTable ? kMsgHeatingTable : kMsgHeatingEnvelope;
}

}  // namespace

// Keeps compatible models whose series and family match without regard to case, and whose
// connection-ratio limit is at most 100 or at least maxCombination. For example, a model limited
// to 130 is dropped against a combination of 150, while one limited to 100 is kept.
std::vector<Cls_IndoorUnit*> IndoorCandidates(Cls_OutdoorUnit& outdoor, const std::string& series,
                                              const std::string& family, double maxCombination) {
  std::vector<Cls_IndoorUnit*> candidates;
  for (Cls_IndoorUnit* model : outdoor.GetCompatibleIndoorUnits()) {
    if (!EqualNoCase(model->Series(), series) || !EqualNoCase(model->Family(), family)) continue;
    const double limit = model->MaxConnRatio();
    if (limit <= 100 || limit >= maxCombination) candidates.push_back(model);
  }
  // Ordered by capacity index, so the automatic choice, which takes the first candidate that
  // passes, takes the smallest.
  ListSort(candidates, [](Cls_IndoorUnit* later, Cls_IndoorUnit* earlier) {
    return later->CapIndex() < earlier->CapIndex();
  });
  return candidates;
}

namespace {

// The candidate lists of an outdoor model, kept with the catalogue's views of its record for
// every check that asks again (the lists only depend on the catalogue and their key).
struct LTIndoorCandidateView : CTDbView {
  // One candidate list per series, family and combination ratio; the outdoor model is the one
  // whose record the view belongs to.
  struct LTEntry {
    std::string series;
    std::string family;
    double maxCombination;
    std::vector<Cls_IndoorUnit*> models;
  };
  // Guards entries, so that checks sharing the view of one record search and add lists one at a
  // time.
  std::mutex mutex;
  // Each list is held through a unique_ptr, so its address stays fixed as the vector grows;
  // contexts keep pointers to these lists.
  std::vector<std::unique_ptr<LTEntry>> entries;
};

}  // namespace

// Looks first in the context's own entries, matched by outdoor object, series and family. It then
// looks in the view shared with the outdoor record, building and storing the list there when it is
// absent. The returned reference lives as long as the view or the context that owns the list.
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
    // The lock covers both the search and the insertion, so two checks cannot add the same key
    // twice.
    std::lock_guard lock(view->mutex);
    for (const auto& entry : view->entries) {
      // maxCombination is compared exactly, so a different ratio gets a separate list.
      if (entry->maxCombination == maxCombination_ && EqualNoCase(entry->series, series) &&
          EqualNoCase(entry->family, family)) {
        models = &entry->models;
        break;
      }
    }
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
  // Each resolved list is recorded in the context, so a later call with the same key skips the
  // view and its lock.
  entries_.push_back(
      std::make_unique<LTCandidateEntry>(LTCandidateEntry{&outdoor, series, family, models}));
  return *models;
}

// Caches by exact equality of dry bulb and humidity, with a linear search; each new pair computes
// its wet bulb once through air.
double CTSelectionContext::WetBulb(const TAir& air, double dryBulb, double humidity) {
  for (const LTWetBulb& known : wetBulbs_) {
    if (known.dryBulb == dryBulb && known.humidity == humidity) return known.wetBulb;
  }
  const double wetBulb = air.WetBulbTemperature(dryBulb, humidity);
  wetBulbs_.push_back({dryBulb, humidity, wetBulb});
  return wetBulb;
}

// Climbs the parents, starting with the immediate one, and returns the nearest outdoor system;
// null when the unit hangs under none.
Cls_QsOutPlacement* Cls_QsIndPlacement::GetOutdoorSystem() const {
  for (Cls_QsDevicePlacement* p = GetParent(); p; p = p->GetParent()) {
    if (auto* system = dynamic_cast<Cls_QsOutPlacement*>(p)) return system;
  }
  return nullptr;
}

// Sets the unit's trial model, or an error, for its place in system, then checks its
// remote-controller arrangement unless an error has been set. outdoor may be null. context, when
// given, supplies the combination ratio, the candidate lists and the wet bulbs shared across one
// check.
void Cls_QsIndPlacement::SelectModelInSystem(Cls_QsOutPlacement& system, Cls_OutdoorUnit* outdoor,
                                             const TAir& air, double heatingEstimate,
                                             double coolingEstimate, CTSelectionContext* context) {
  // The outdoor model's name, for the messages only.
  const auto outdoorName = [&] { return outdoor ? outdoor->Name() : std::string(); };
  const int family = system.GetFamily();
  // True only when system itself is the unit's system ancestor, not a box between them, which
  // would be the system ancestor instead.
  const bool onSystem = GetSystemAncestor() == &system;

  // The choice or check of the model; returns false when the operation ends without the
  // remote-controller check.
  const auto choose = [&]() -> bool {
    const double maxCombination = context ? context->MaxCombination() : system.GetMaxCombination();
    // With no outdoor model, an automatically chosen unit has its trial model cleared, while a
    // manually chosen one keeps its model.
    if (!outdoor) {
      if (!GetManualSelect()) SetTrialModel(nullptr);
      return true;
    }
    const double largest = IndexAtLargestRatio(*outdoor);
    // Estimates are capped at the capacity index of the largest combination ratio: a cooling
    // estimate of 180 against a limit of 150 is evaluated at 150.
    const double ec = std::min(coolingEstimate, largest);
    const double eh = std::min(heatingEstimate, largest);
    const double coolRh = GetCoolIndoorRH();
    const double coolT = GetCoolIndoorTemp();
    const double heatRh = GetHeatIndoorRH();
    const double heatT = GetHeatIndoorTemp();
    int status = kCapacityOk;
    // The system's cooling capacity at the unit's room conditions; a check knows the wet bulb of
    // each room condition once.
    const auto coolingCapacity = [&](double estimate) {
      if (!context) return system.GetCoolingCapacity(outdoor, air, status, estimate, coolRh, coolT);
      // status is reset first, so a failure from an earlier evaluation is not carried into this
      // one.
      status = kCapacityOk;
      return outdoor->GetCoolingCapacityAtWetBulb(context->WetBulb(air, coolT, coolRh),
                                                  system.GetCoolOutdoorTemp(), estimate, status);
    };

    if (GetManualSelect()) {
      CTDbObject* chosen = GetModel();
      auto* model = dynamic_cast<Cls_IndoorUnit*>(chosen);
      if (!model) {
        SetError(kMsgNoModelChosen, FullNameOf(*this), Level::kErrorLevel3);
        return true;
      }
      if (!IsCompatible(*outdoor, model)) {
        SetError(kMsgModelNotCombinable, FullNameOf(*model), Level::kErrorLevel3, outdoorName());
        return true;
      }
      const double limit = model->MaxConnRatio();
      // The same limit rule as IndoorCandidates: a limit above 100 but below the combination ratio
      // is refused.
      if (limit > 100 && limit < maxCombination) {
        SetError(kMsgIndoorRatioLimit, FullNameOf(*model), Level::kErrorLevel3,
                 FormatGeneralNumber(limit));
        return true;
      }
      // The capacity value is discarded; for a manual model only its status is checked.
      coolingCapacity(ec);
      if (status != kCapacityOk) {
        SetError(CoolingStatusMessage(status), outdoorName(), Level::kErrorLevel3,
                 FullNameOf(*this));
        return false;
      }
      // Heating is checked for family 1, and for family 0 only when the unit does not hang
      // directly on the system.
      if (family == 1 || (family == 0 && !onSystem)) {
        system.GetHeatingCapacity(outdoor, air, status, eh, heatRh, heatT);
        if (status != kCapacityOk) {
          SetError(HeatingStatusMessage(status), outdoorName(), Level::kErrorLevel3,
                   FullNameOf(*this));
          return false;
        }
      }
      return true;
    }

    // Automatic choice: the smallest candidate that meets every requirement.
    const double rs = GetCoolCapReqSensible();
    const double rt = GetCoolCapReqTotal();
    const double rh = GetHeatCapReq();
    // A heating requirement is refused at once for family 2, and for family 0 when the unit hangs
    // directly on the system; both return false before any candidate is tried.
    if (rh > 0) {
      if (family == 2) {
        SetError(kMsgCoolingOnlySystem, outdoorName(), Level::kErrorLevel3, FullNameOf(*this));
        return false;
      }
      if (family == 0 && onSystem) {
        SetError(kMsgHeatingNeedsBox, outdoorName(), Level::kErrorLevel3, FullNameOf(*this));
        return false;
      }
    }
    const std::string& series = Values().GetBytes(kSeries);
    const std::string& unitFamily = Values().GetBytes(kFamily);
    std::vector<Cls_IndoorUnit*> own;
    // Without a context, the list is built locally; candidates then refers to own, which lives
    // until the lambda returns.
    if (!context) own = IndoorCandidates(*outdoor, series, unitFamily, maxCombination);
    const std::vector<Cls_IndoorUnit*>& candidates =
        context ? context->Candidates(*outdoor, series, unitFamily) : own;
    if (candidates.empty()) {
      SetError(kMsgNoCandidates, series + "/" + unitFamily, Level::kErrorLevel3, outdoorName());
      SetTrialModel(nullptr);
      return true;
    }
    // A capacity that no requirement asks for is 0 and its status does not matter, so it is
    // not evaluated.
    double qc = 0;
    if (rs > 0 || rt > 0) {
      // The cooling capacity is evaluated at the capped estimate ec and then reduced by the unit's
      // cooling piping factor.
      qc = coolingCapacity(ec) * CoolPipingFactor();
      if (status != kCapacityOk) {
        SetError(CoolingStatusMessage(status), outdoorName(), Level::kErrorLevel3,
                 FullNameOf(*this));
        return false;
      }
    }
    double qh = 0;
    if (rh > 0) {
      qh = system.GetHeatingCapacity(outdoor, air, status, eh, heatRh, heatT) * HeatPipingFactor();
      if (status != kCapacityOk) {
        SetError(HeatingStatusMessage(status), outdoorName(), Level::kErrorLevel3,
                 FullNameOf(*this));
        return false;
      }
    }
    Cls_IndoorUnit* chosen = nullptr;
    bool sensibleFailed = false;
    bool totalFailed = false;
    // The failure flags are reset for each candidate, so after the loop they tell why the last
    // candidate was rejected; a heating failure sets neither flag.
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
      if (rt > 0 && ShareOf(index, qc, ec) < rt) {
        totalFailed = true;
        continue;
      }
      // The heating share divides by eh, the capped heating estimate at which qh was computed.
      if (rh > 0 && ShareOf(index, qh, eh) < rh) continue;
      chosen = candidate;
      break;
    }
    // When no candidate passes, the message follows the last rejection: sensible first, then
    // total, otherwise heating. The trial model is then set to null below.
    if (!chosen) {
      const std::string what = series + "/" + unitFamily;
      if (sensibleFailed) {
        SetError(kMsgNoSensible, what, Level::kErrorLevel3, Cls_QsProject::FormatPower(true, rs));
      } else if (totalFailed) {
        SetError(kMsgNoTotal, what, Level::kErrorLevel3, Cls_QsProject::FormatPower(true, rt));
      } else {
        SetError(kMsgNoHeating, what, Level::kErrorLevel3, Cls_QsProject::FormatPower(true, rh));
      }
    }
    SetTrialModel(chosen);
    return true;
  };

  // A unit that takes no part in the model choice skips it and goes straight to the remote check.
  if (TakesPartInModelChoice()) {
    // A false return ends the call without the remote check.
    if (!choose()) return;
    // A unit directly on a heat-recovery system only cools.
    if (family == 0 && onSystem && outdoor && !HasError()) {
      SetError(kMsgHeatingNeedsBox, FullNameOf(*this), Level::kWarning, outdoorName());
    }
  }

  // The remote-controller arrangement, for a unit without error.
  if (HasError()) return;
  const int remoteType = GetRemoteType();
  // A unit that uses the remote of the next or previous unit depends on that neighbour being found
  // in the system.
  const bool usesOther = remoteType == kRemoteOfNextUnit || remoteType == kRemoteOfPreviousUnit;
  // An AXD placement must use a neighbour's remote; any other remote type is an error for it.
  if (TableId() == Cls_QsAXDPlacement::kTableId && !usesOther) {
    SetError(kMsgAXDNeedsRemote, {}, Level::kErrorLevel1);
  } else if (HasOwnRemote(false)) {
    int count = 0;
    int maximum = 0;
    // GetRemoteGroup fills count and maximum; a maximum of 0 puts no limit on the group size.
    GetRemoteGroup(count, maximum);
    // A group of more than one unit needs a head that may lead it; a group of 5 with a maximum of
    // 4 is refused by the next branch.
    if (count > 1 && !MayHeadRemoteGroup()) {
      SetError(kMsgCannotHeadGroup, FullNameOf(*this), Level::kErrorLevel1);
    } else if (maximum > 0 && count > maximum) {
      SetError(kMsgRemoteTooMany, std::to_string(maximum), Level::kErrorLevel1, Name());
    }
  } else if (remoteType == kRemoteOfNextUnit && !system.GetNextRemoteUnit(*this)) {
    SetError(kMsgNoNextRemote, {}, Level::kErrorLevel1);
  } else if (remoteType == kRemoteOfPreviousUnit && !system.GetPreviousRemoteUnit(*this)) {
    SetError(kMsgNoPreviousRemote, {}, Level::kErrorLevel1);
  }
}

// The outdoor system is taken as the system ancestor, or as that ancestor's own system ancestor
// when it has one, as for a unit on a box. A unit with no system ancestor may heat. A system that
// is no outdoor placement, or is of family 2, may not. Family 1 may, and otherwise only a unit on
// a box.
bool Cls_QsIndPlacement::CanHeatInSystem() {
  Cls_QsDevicePlacement* ancestor = GetSystemAncestor();
  if (!ancestor) return true;
  Cls_QsDevicePlacement* system = ancestor;
  if (Cls_QsDevicePlacement* above = ancestor->GetSystemAncestor()) system = above;
  auto* out = dynamic_cast<Cls_QsOutPlacement*>(system);
  if (!out || out->GetFamily() == 2) return false;
  return out->GetFamily() == 1 || ancestor->TableId() == Cls_QsBSBPlacement::kTableId;
}

// Returns 0 when the unit has no indoor model or no outdoor model above it. For heating, it also
// returns 0 with a family 2 outdoor model, or with family 0 when the unit is not on a box.
double Cls_QsIndPlacement::GetUnitCapacity(bool cooling, bool totalOnly, bool at100) {
  auto* model = dynamic_cast<Cls_IndoorUnit*>(GetModel());
  if (!model) return 0;
  Cls_QsDevicePlacement* ancestor = GetSystemAncestor();
  const bool onBox = ancestor && ancestor->TableId() == Cls_QsBSBPlacement::kTableId;
  // On a box, the system is the box's own system ancestor.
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
  // The index used is the system's sum capped at the largest ratio, raised to the index at 100
  // when lower, or always set to it when at100 is set. Example: with an index at 100 of 120, a sum
  // of 90 evaluates at 120, and a sum of 200 capped at 160 evaluates at 160.
  if (at100 || p < at100Index) p = at100Index;
  int status = kCapacityOk;
  double q = 0;
  if (cooling) {
    q = system->GetCoolingCapacity(outdoor, air, status, p, GetCoolIndoorRH(),
                                   GetCoolIndoorTemp()) *
        CoolPipingFactor();
  } else {
    q = system->GetHeatingCapacity(outdoor, air, status, p, GetHeatIndoorRH(),
                                   GetHeatIndoorTemp()) *
        HeatPipingFactor();
  }
  // This is the unit's share of q by its capacity index over p. For cooling with totalOnly false,
  // the sensible part of that share at the unit's room conditions is returned instead.
  const double share = ShareOf(model->CapIndex(), q, p);
  if (cooling && !totalOnly) {
    return air.SensibleCapacity(model->HighBypass() * 100, model->HighFan(), GetCoolIndoorRH(),
                                GetCoolIndoorTemp(), share);
  }
  return share;
}
