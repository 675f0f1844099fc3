// Distributing the project's outdoor systems over central-controller units.

#include "design/selection/CentralAssignment.h"

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "catalogue/Devices.h"
#include "catalogue/OutdoorUnits.h"
#include "design/model/CentralControllers.h"
#include "design/model/QsCentralControl.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "objectstore/ListSort.h"

namespace {

// Bit of Fld_CcFlags: the system starts a new controller unit.
constexpr int kCcFlagOwnGroup = 1;

// A system as the computation sees it: its indoor units, its model's horsepower and the variant
// of its preference (null: the basic controller).
struct LTCcSystem {
  // The system this entry stands for; sorting and group forming work on pointers to these entries.
  Cls_QsOutPlacement* system = nullptr;
  int units = 0;
  // From the outdoor model's Horsepower, 0 when the system has no outdoor model.
  int horsepower = 0;
  const LTControllerVariant* variant = nullptr;
};

// Sets the system's preference to the basic controller, writing only what changes.
void ClearControllerPreference(Cls_QsOutPlacement& system) {
  // Only a non-empty reference is written, and Post follows only a change of the sub-components
  // flag.
  if (system.GetPreferredControllerRef() != LTRecordRef{}) system.SetPreferredController(nullptr);
  if (system.GetCcUseSubComponents()) {
    system.SetCcUseSubComponents(false);
    system.Post();
  }
}

// Whether the system fits the unit within the controller's limits.
bool FitsCcGroup(const Cls_QsCenCoPlacement& group, const LTCcSystem& system, int maxGroups,
                 int maxOutdoors, int maxCapacity) {
  // Unit and horsepower totals may reach their maximum exactly, while the system count must still
  // be below maxOutdoors before adding; e.g. maxGroups 50 with 40 units placed takes a system of
  // 10 units but not one of 11.
  return group.UnitTotal() + system.units <= maxGroups &&
         group.HorsepowerTotal() + system.horsepower <= maxCapacity &&
         static_cast<int>(group.Systems().size()) < maxOutdoors;
}

// The units of controller variant K for its systems, in order, appended to groups; false when
// the controller's limits are too small or a system does not fit an empty unit.
bool FormCcGroups(const LTControllerVariant& controller, const std::vector<LTCcSystem*>& systems,
                  CTBaseFactory& factory, LTCentralGroupList& groups) {
  Cls_CentralController& model = *controller.controller;
  const int maxGroups = model.MaxGroups();
  const int maxOutdoors = model.MaxOutdoors();
  const int maxCapacity = model.MaxCapacity();
  // Limits this small could not hold a system, so the variant fails without forming anything.
  if (maxGroups < 2 || maxOutdoors < 1 || maxCapacity < 2) return false;

  LTCentralGroupList formed;
  // Systems only ever go into the last unit formed, in the order given, starting from one empty
  // unit.
  formed.push_back(std::make_unique<Cls_QsCenCoPlacement>(0, &factory));
  for (const LTCcSystem* system : systems) {
    Cls_QsCenCoPlacement* group = formed.back().get();
    const bool ownGroup = (system->system->GetCcFlags() & kCcFlagOwnGroup) != 0;
    // A new unit starts when the system asks for its own group and the current one already has
    // systems, or when it does not fit; if it does not fit an empty unit either, the variant fails
    // and nothing reaches groups.
    if ((ownGroup && !group->Systems().empty()) ||
        !FitsCcGroup(*group, *system, maxGroups, maxOutdoors, maxCapacity)) {
      formed.push_back(std::make_unique<Cls_QsCenCoPlacement>(0, &factory));
      group = formed.back().get();
      if (!FitsCcGroup(*group, *system, maxGroups, maxOutdoors, maxCapacity)) return false;
    }
    group->AddSystem(system->system, system->units, system->horsepower);
  }

  for (auto& group : formed) {
    group->SetVariant(controller);
    group->SubControllers().clear();
    if (group->UnitTotal() == 0) continue;
    for (Cls_CentralController* sub : controller.subComponents) {
      const int subGroups = sub->MaxGroups();
      if (subGroups <= 0) continue;
      // One sub-controller per started block of subGroups units: 45 units with subGroups 16 give
      // (45 − 1) / 16 + 1 = 3.
      const int count = (group->UnitTotal() - 1) / subGroups + 1;
      for (int i = 0; i < count; ++i) {
        auto subController = std::make_unique<Cls_QsCenCoPlacement>(0, &factory);
        subController->SetVariant(LTControllerVariant{sub, {}});
        group->SubControllers().push_back(std::move(subController));
      }
    }
  }
  // Units move into groups only after the whole variant succeeded.
  for (auto& group : formed) groups.push_back(std::move(group));
  return true;
}

}  // namespace

bool AssignCentralControllers(Cls_QsProject& project,
                              const std::vector<LTControllerVariant>& variants,
                              const LTControllerVariant* basic, bool& systemsHaveErrors) {
  // The project's groups are cleared first, so every failing return leaves it with none.
  project.SetCentralControllerGroups({});
  systemsHaveErrors = false;
  if (!basic || !basic->controller) return false;

  std::vector<LTCcSystem> systems;
  for (Cls_QsDevicePlacement* placement : project.GetTopLevelPlacements()) {
    auto* system = dynamic_cast<Cls_QsOutPlacement*>(placement);
    if (!system) continue;
    // One system with an error stops the whole assignment before any grouping.
    if (system->HasError()) {
      systemsHaveErrors = true;
      return false;
    }
    systems.push_back({system, 0, 0, nullptr});
  }

  std::vector<const LTControllerVariant*> controllers{basic};
  for (LTCcSystem& entry : systems) {
    Cls_QsOutPlacement& system = *entry.system;
    entry.units = system.GetUnitCount();
    auto* model = dynamic_cast<Cls_OutdoorUnit*>(system.GetModel());
    entry.horsepower = model ? model->Horsepower() : 0;

    const LTRecordRef preferred = system.GetPreferredControllerRef();
    const bool useSub = system.GetCcUseSubComponents();
    // The basic controller is named only when table, record and sub-components flag all match it.
    const bool namesBasic = preferred.tableId == basic->controller->TableId() &&
                            preferred.recordId == basic->controller->RecordId() &&
                            useSub == basic->HasSubComponents();
    const LTControllerVariant* variant =
        namesBasic ? nullptr
                   : FindControllerVariant(variants, preferred.tableId, preferred.recordId, useSub);
    // The basic controller, whether named or no longer found among the variants, leaves variant
    // null, and the system is grouped under controllers[0].
    if (!variant) {
      // The basic controller, named or no longer offered: the system falls back to it.
      ClearControllerPreference(system);
      continue;
    }
    entry.variant = variant;
    // Controllers stay unique by SameAs, with the basic one always at index 0.
    bool listed = false;
    for (const LTControllerVariant* controller : controllers)
      listed = listed || controller->SameAs(*variant);
    if (!listed) controllers.push_back(variant);
  }

  std::vector<LTCcSystem*> sorted;
  for (LTCcSystem& entry : systems) sorted.push_back(&entry);
  // The key is read after preferences were cleared, so systems that fell back to the basic
  // controller sort together by the cleared reference, then by CcSeqNr and SeqNr.
  const auto sortKey = [](const LTCcSystem* s) {
    Cls_QsOutPlacement& system = *s->system;
    return std::make_tuple(system.GetPreferredControllerRef().recordId,
                           system.GetCcUseSubComponents(), system.GetCcSeqNr(), system.GetSeqNr());
  };
  ListSort(sorted, [&](const LTCcSystem* later, const LTCcSystem* earlier) {
    return sortKey(later) < sortKey(earlier);
  });

  LTCentralGroupList groups;
  bool result = true;
  // Variants are formed in list order, basic first, and the loop stops at the first that fails.
  for (std::size_t k = 0; k < controllers.size() && result; ++k) {
    const LTControllerVariant& controller = *controllers[k];
    std::vector<LTCcSystem*> own;
    for (LTCcSystem* entry : sorted) {
      // A system with no variant belongs only to the basic controller at k == 0.
      const bool mine = entry->variant ? entry->variant->SameAs(controller) : k == 0;
      if (mine) own.push_back(entry);
    }
    if (!own.empty()) result = FormCcGroups(controller, own, project.Factory(), groups);
  }
  // The groups are stored only when every variant formed its units; otherwise the project keeps
  // the empty list set at the start.
  if (result) project.SetCentralControllerGroups(std::move(groups));
  return result;
}
