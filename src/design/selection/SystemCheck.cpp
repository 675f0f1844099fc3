// The system check: the outdoor model of a system is the smallest of its series and family that
// carries the indoor units connected to it, chosen together with every automatically chosen
// indoor model (what an indoor unit gets depends on the outdoor model, the total connected
// index and the piping); then the boxes are re-selected and every rule of the system checked.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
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
#include "design/piping/PipeSizing.h"
#include "design/piping/PipingErrorList.h"
#include "design/piping/PipingLengths.h"
#include "design/piping/PipingTree.h"
#include "design/piping/RefrigerantCharge.h"
#include "design/piping/SystemPiping.h"
#include "design/selection/SystemCapacity.h"
#include "design/selection/SystemSelection.h"
#include "i18n/MessageNumbers.h"
#include "i18n/TextCase.h"
#include "objectstore/ListSort.h"
#include "physics/MoistAir.h"
#include "physics/PerformanceCurve.h"

namespace {

constexpr int kEstimatePasses = 5;

using Level = Cls_QsDevicePlacement::ErrorLevel;

// An indoor unit of the check with its node and the lengths the check derived for it.
struct LTCheckedUnit {
  Cls_QsIndPlacement* unit;
  Cls_QsPipingNode* node;
  double actual;
  double equivalent;
  bool onBox;  // its nearest box-or-system ancestor is a BS box
};

// A candidate outdoor model with its capacity index at 100 %.
struct LTOutdoorCandidate {
  Cls_OutdoorUnit* unit;
  double indexAt100;
};

bool IsSelectedUnitTable(int table) {
  return table == Cls_QsIndPlacement::kTableId || table == Cls_QsAXDPlacement::kTableId;
}

// Everything the candidate loop of one check reads; filled before the loop.
struct LTSystemCheck {
  Cls_QsOutPlacement& system;
  const TAir& air;
  CTSelectionContext& context;
  std::vector<LTCheckedUnit>& units;
  CTPipingTree& tree;
  LTPipingAllowances allowances;
  bool locked;
  double main;               // length of the main pipe
  double longestEquivalent;  // E
  double combination;        // target ratio c
  std::string fullName;
};

// Sets the size-up marks of the pipes between the first branch and every unit farther from it
// than the model allows without size-up.
void MarkSizeUps(LTSystemCheck& check, Cls_OutdoorUnit& u) {
  for (Cls_QsPipingNode* node : check.tree.Nodes()) node->SetSizeUpMark(false);
  const double others = u.LengthForSizeUpOthers();
  if (!(others > 0 && u.MaxLength() > others)) return;
  for (const LTCheckedUnit& c : check.units) {
    if (!c.node || !(c.actual - check.main > others)) continue;
    for (Cls_QsPipingNode* n = c.node; n->GetParent() && !n->GetParent()->IsRoot();
         n = n->GetParent()) {
      n->SetSizeUpMark(true);
    }
  }
}

// The piping factors and effective lengths of every unit for the candidate.
void ApplyPiping(LTSystemCheck& check, Cls_OutdoorUnit& u) {
  Cls_QsOutPlacement& s = check.system;
  double coolingAllowance = 0;
  double heatingAllowance = 0;
  const double sizeUpMain = u.LengthForSizeUpMain();
  if (sizeUpMain > 0 && check.longestEquivalent > sizeUpMain) {
    if (MainSizeUpEnlarges(u, true)) coolingAllowance = check.main / 2;
    if (MainSizeUpEnlarges(u, false)) heatingAllowance = check.main / 2;
  }
  const double others = u.LengthForSizeUpOthers();
  const bool sizesUpOthers = u.Family() != 0 && others > 0 && u.MaxLength() > others;
  const int level = static_cast<int>(std::lround(s.GetPipingHeightDiff()));
  const TVarCapList& coolingTable = u.GetCapVariationTable(kVariationCooling);
  const TVarCapList& heatingTable = u.GetCapVariationTable(kVariationHeating);
  for (LTCheckedUnit& c : check.units) {
    double effective = c.equivalent;
    if (sizesUpOthers && c.actual - check.main > others) {
      if (!check.locked) {
        effective = s.GetPipingLength() - s.GetDistBranchToIndoors() / 2;
      } else if (c.node) {
        effective = EquivalentLengthWithAllowances(*c.node, check.allowances, HalvedWhenSizedUp);
      }
    }
    const auto lengthFor = [&](double allowance) {
      return static_cast<int>(std::lround(std::max(0.0, effective - allowance)));
    };
    c.unit->SetPipingFactors(
        u.GetPipingCorrection(coolingTable, lengthFor(coolingAllowance), level),
        u.GetPipingCorrection(heatingTable, lengthFor(heatingAllowance), level));
    c.unit->SetPipingLengths(c.actual, c.equivalent, effective);
  }
}

// The index limit L of a candidate: its index at the target ratio, raised in proportion when
// high ratios are allowed and every connected series goes higher.
double IndexLimit(LTSystemCheck& check, Cls_OutdoorUnit& u) {
  Cls_QsOutPlacement& s = check.system;
  double limit = u.GetCapacityIndexAt(check.combination);
  if (!s.GetAllowHighCombPerc() || !u.SupportsHighCombPerc()) return limit;
  double high = s.GetHighCombinationLimit();
  const std::vector<Cls_IndoorUnit*>& compatible = u.GetCompatibleIndoorUnits();
  for (const LTCheckedUnit& c : check.units) {
    const std::string& family = c.unit->Values().GetBytes(Cls_QsIndPlacement::kFamily);
    const std::string& series = c.unit->Values().GetBytes(Cls_QsDevicePlacement::kSeries);
    for (Cls_IndoorUnit* model : compatible) {
      if (EqualNoCase(model->Family(), family) && EqualNoCase(model->Series(), series)) {
        high = std::min(high, static_cast<double>(std::lround(model->ConnRatioIncreasedTo())));
      }
    }
  }
  if (high > check.combination) limit = limit * high / check.combination;
  return limit;
}

// The least total capacity index the units can reach on a candidate when each must get a model:
// a model chosen by hand counts its index, an automatic choice the smallest of its candidates;
// infinite when some unit cannot get one.
double StrictLowerBound(LTSystemCheck& check, Cls_OutdoorUnit& u) {
  double bound = 0;
  for (const LTCheckedUnit& c : check.units) {
    Cls_QsIndPlacement& unit = *c.unit;
    if (unit.GetManualSelect()) {
      if (auto* model = dynamic_cast<Cls_IndoorUnit*>(unit.GetModel())) bound += model->CapIndex();
      continue;
    }
    if (!unit.TakesPartInModelChoice()) continue;
    const std::vector<Cls_IndoorUnit*>& candidates =
        check.context.Candidates(u, unit.Values().GetBytes(Cls_QsDevicePlacement::kSeries),
                                 unit.Values().GetBytes(Cls_QsIndPlacement::kFamily));
    if (candidates.empty()) return std::numeric_limits<double>::infinity();
    bound += candidates.front()->CapIndex();
  }
  return bound;
}

// The candidate loop in strict or lenient mode: the first accepted candidate, or null.
Cls_OutdoorUnit* RunCandidates(LTSystemCheck& check,
                               const std::vector<LTOutdoorCandidate>& candidates, bool strict) {
  const std::size_t unitCount = check.units.size();
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    Cls_OutdoorUnit& u = *candidates[i].unit;
    const bool last = i + 1 == candidates.size();
    if (u.MaxIndoorUnits() < static_cast<int>(unitCount) && !last) continue;
    const double limit = IndexLimit(check, u);
    // In the strict run every unit must get a model, and an automatic choice is at least the
    // smallest candidate of its series and family: when that already exceeds the limit, the
    // first pass would reject the candidate, so it is passed over at once (the last candidate
    // is tried all the same, for its message).
    if (strict && !last && StrictLowerBound(check, u) > limit) continue;
    MarkSizeUps(check, u);
    ApplyPiping(check, u);
    double coolingEstimate = candidates[i].indexAt100;
    double heatingEstimate = coolingEstimate;
    const bool heatPump = u.Family() == 1;
    bool rejected = false;
    for (int pass = 0; pass < kEstimatePasses && !rejected; ++pass) {
      double coolingTotal = 0;
      double heatingTotal = 0;
      for (const LTCheckedUnit& c : check.units) {
        Cls_QsIndPlacement& unit = *c.unit;
        unit.ClearError();
        if (!unit.GetManualSelect()) unit.SetTrialModel(nullptr);
        SelectModelInSystem(unit, check.system, &u, check.air, heatingEstimate, coolingEstimate,
                            &check.context);
        const CTDbObject* model = unit.GetModel();
        if (model) {
          const auto* indoor = dynamic_cast<const Cls_IndoorUnit*>(model);
          const double index = indoor ? const_cast<Cls_IndoorUnit*>(indoor)->CapIndex() : 0;
          coolingTotal += index;
          if (heatPump || c.onBox) heatingTotal += index;
        }
        if (coolingTotal > limit) {
          if (last) {
            check.system.SetError(kMsgIndexLimitExceeded, check.fullName, Level::kErrorLevel3,
                                  FormatGeneralNumber(limit));
          }
          rejected = true;
          break;
        }
        if (!model && strict) {
          rejected = true;
          break;
        }
      }
      if (rejected) break;
      const bool settled = !(coolingTotal > coolingEstimate) && !(heatingTotal > heatingEstimate);
      if (settled || pass + 1 == kEstimatePasses) return &u;
      // The next pass shares the outdoor capacity by the totals, but never by less than the
      // 100 % index: a system is evaluated at least as if fully loaded, as what the units are
      // then shown to deliver is. (Heating totals leave out the units that cannot heat, so they
      // can fall below it while the cooling total is above.)
      coolingEstimate = std::max(coolingTotal, candidates[i].indexAt100);
      heatingEstimate = std::max(heatingTotal, candidates[i].indexAt100);
    }
  }
  return nullptr;
}

}  // namespace

void CheckSystem(Cls_QsOutPlacement& system, const std::vector<Cls_OutdoorUnit*>& outdoorUnits,
                 CTPipingErrorList* errors) {
  system.ClearError();
  system.SetCircuitCharge({});
  const std::string series = system.GetSeries();
  const int family = system.GetFamily();
  double combination = system.GetSelCombination();
  if (system.GetAllowHighCombPerc())
    combination = std::min(combination, system.GetHighCombinationLimit());
  std::string fullName;
  system.GetFullName(fullName);

  // Candidates: the models of the series and family whose minimum ratio the target reaches,
  // ascending by capacity index.
  double smallestMinimum = 100;
  std::vector<LTOutdoorCandidate> candidates;
  for (Cls_OutdoorUnit* u : outdoorUnits) {
    if (!u || !EqualNoCase(u->Series(), series) || u->Family() != family) continue;
    const double minimum = static_cast<double>(std::lround(u->MinConnRatio()));
    smallestMinimum = std::min(smallestMinimum, minimum);
    if (minimum <= combination) candidates.push_back({u, u->GetCapacityIndexAt(100)});
  }
  smallestMinimum = std::max(smallestMinimum, 10.0);
  ListSort(candidates, [](const LTOutdoorCandidate& later, const LTOutdoorCandidate& earlier) {
    return later.indexAt100 < earlier.indexAt100;
  });

  // The indoor list; the other indoor-side placements are checked without outdoor model.
  const TAir air;
  CTSelectionContext context(GetMaxCombination(system));
  std::vector<Cls_QsDevicePlacement*> below;
  std::vector<Cls_QsDevicePlacement*> stack(system.Children().rbegin(), system.Children().rend());
  while (!stack.empty()) {
    Cls_QsDevicePlacement* p = stack.back();
    stack.pop_back();
    below.push_back(p);
    stack.insert(stack.end(), p->Children().rbegin(), p->Children().rend());
  }
  std::vector<Cls_QsIndPlacement*> indoorSide;
  for (Cls_QsDevicePlacement* p : below) {
    // What an earlier check found or derived (errors, piping corrections) stays only where &system
    // one finds it again, also when the check ends early (no model of the series fits).
    p->ClearError();
    if (auto* unit = dynamic_cast<Cls_QsIndPlacement*>(p)) {
      unit->SetPipingFactors(1.0, 1.0);
      indoorSide.push_back(unit);
      // The remote-controller answers of every unit are used by the others' checks.
      unit->ReadRemoteOptions();
    }
  }
  CTPipingTree& tree = PipingTree(system);
  std::vector<LTCheckedUnit> units;
  bool hasPlainUnit = false;
  for (Cls_QsIndPlacement* unit : indoorSide) {
    if (!IsSelectedUnitTable(unit->TableId())) {
      unit->ClearError();
      SelectModelInSystem(*unit, system, nullptr, air, 0, 0, &context);
      continue;
    }
    hasPlainUnit = hasPlainUnit || unit->TableId() == Cls_QsIndPlacement::kTableId;
    Cls_QsDevicePlacement* ancestor = unit->GetSystemAncestor();
    units.push_back({unit, tree.NodeOf(*unit), 0, 0,
                     ancestor && ancestor->TableId() == Cls_QsBSBPlacement::kTableId});
  }
  system.BeginModelTrial();
  for (const LTCheckedUnit& c : units) c.unit->BeginModelTrial();

  if (!hasPlainUnit) system.SetError(kMsgBoxNoIndoorUnit, fullName, Level::kErrorLevel3);
  if (candidates.empty()) {
    system.SetError(kMsgNoOutdoorOfSeries, series, Level::kErrorLevel3, system.FamilyName(family));
  }

  // Piping lengths: estimated for the whole system, or measured on the tree.
  const bool locked = system.GetLocked();
  LTSystemCheck check{
      system, air, context, units,       tree,    CatalogueFacts(&system.Factory()).allowances,
      locked, 0,   0,       combination, fullName};
  check.main = system.GetPipingLength() - system.GetDistBranchToIndoors();
  if (locked) {
    Cls_QsPipingNode* first = tree.Root() ? tree.Root()->ChildAt(0) : nullptr;
    check.main = first ? first->GetBranchLength() : 0;
  }
  for (LTCheckedUnit& c : units) {
    if (!locked) {
      c.actual = c.equivalent = system.GetPipingLength();
    } else if (c.node) {
      c.actual = ActualLength(*c.node);
      c.equivalent = EquivalentLengthWithAllowances(*c.node, check.allowances);
    }
    c.unit->SetPipingLengths(c.actual, c.equivalent, c.equivalent);
    check.longestEquivalent = std::max(check.longestEquivalent, c.equivalent);
  }

  // Without a plain indoor unit the system gets no model.
  Cls_OutdoorUnit* found = nullptr;
  if (hasPlainUnit) {
    found = RunCandidates(check, candidates, true);
    if (!found) found = RunCandidates(check, candidates, false);
  }
  if (!found) {
    for (const LTCheckedUnit& c : units) {
      if (!c.unit->GetManualSelect()) c.unit->SetTrialModel(nullptr);
    }
  }
  system.SetTrialModel(found);
  system.EndModelTrial();
  for (const LTCheckedUnit& c : units) c.unit->EndModelTrial();

  // Boxes and headers follow the outdoor model; the sizing of the tree sets the headers'
  // errors.
  for (Cls_QsDevicePlacement* p : below) {
    if (dynamic_cast<Cls_QsIndPlacement*>(p)) continue;
    p->ClearError();
    if (auto* box = dynamic_cast<Cls_QsBSBPlacement*>(p)) SelectBoxModel(*box, found);
  }
  // The manual piping check below sizes the tree itself.
  if (!found || !locked) SizePipingTree(system);
  if (!found) return;

  Cls_OutdoorUnit& u = *found;
  const double others = u.LengthForSizeUpOthers();
  if (family == 0 && others > 0 && u.MaxLength() > others &&
      check.longestEquivalent - check.main > others && !system.HasError()) {
    system.SetError(kMsgNoSizeUpForHeatRecovery,
                    Cls_QsProject::FormatLength(true, check.longestEquivalent - check.main),
                    Level::kErrorLevel3, Cls_QsProject::FormatLength(true, others));
  }
  const double total = system.GetCapacityIndexSum(true);
  const double at100 = u.GetCapacityIndexAt(100);
  double longestEffective = 0;
  for (const LTCheckedUnit& c : units) {
    longestEffective = std::max(longestEffective, c.unit->EffectiveLength());
  }
  if (system.GetAllowHighCombPerc() && u.MaxConnRatio() * at100 / 100 < total &&
      !system.HasError()) {
    system.SetError(kMsgHighRatioComfort, FormatGeneralNumber(u.MaxConnRatio()), Level::kWarning);
  }
  if (u.MaxIndoorUnits() < static_cast<int>(units.size())) {
    if (!system.HasError()) {
      system.SetError(kMsgTooManyIndoorUnits, u.Name(), Level::kErrorLevel3,
                      std::to_string(u.MaxIndoorUnits()));
    }
  } else if (smallestMinimum * at100 / 100 > total) {
    if (!system.HasError()) {
      system.SetError(kMsgRatioBelowMinimum, fullName, Level::kErrorLevel3,
                      FormatGeneralNumber(smallestMinimum));
    }
  } else if (system.GetPipingHeightDiff() < 0 && u.MinConnRatioOutdoorBelow() > 0 && at100 > 0 &&
             total * 100 / at100 < u.MinConnRatioOutdoorBelow()) {
    if (!system.HasError()) {
      system.SetError(kMsgRatioBelowMinimumOutdoorBelow, fullName, Level::kErrorLevel3,
                      FormatGeneralNumber(u.MinConnRatioOutdoorBelow()));
    }
  }
  if (locked) {
    CheckManualPiping(system, errors);
  } else if (u.MaxLength() < longestEffective) {
    if (!system.HasError()) {
      system.SetError(kMsgPipingTooLong, Cls_QsProject::FormatLength(true, u.MaxLength()),
                      Level::kErrorLevel3);
    }
  } else if (u.MaxFirstBranchToIndoor() < system.GetDistBranchToIndoors()) {
    if (!system.HasError()) {
      system.SetError(kMsgFirstBranchTooFar,
                      Cls_QsProject::FormatLength(true, u.MaxFirstBranchToIndoor()),
                      Level::kErrorLevel3);
    }
  }
  // The tree is sized for the model now (above, or by the manual piping check).
  system.SetCircuitCharge(ComputeCircuitCharge(system));
}
