/*
 * Builds the large mixed design into a given project. It sets the refrigerant first. Then, for
 * each system, it posts an outdoor placement, adds BS boxes on heat-recovery systems, and posts
 * indoor units, connecting each one under the system or a box. Every value comes from the system
 * index s and the unit index u, so the same size always yields the same design.
 */
#include "design/MixedDesign.h"

#include <vector>

#include "catalogue/CatalogueLists.h"
#include "catalogue/OutdoorUnits.h"
#include "catalogue/PipingTables.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/piping/PlacementNodes.h"
#include "design/piping/SystemPiping.h"

LTOutdoorUnitList ShippedOutdoorUnits(CTBaseFactory& factory) {
  return ReadCatalogueLists(&factory).outdoorUnits;
}

bool BuildMixedDesign(Cls_QsProject& project, const LTOutdoorUnitList& outdoorUnits,
                      const LTMixedDesignSize& size) {
  // Record 1 of the refrigerant table; when it is missing, nothing is added and the build returns
  // false.
  CTDbObject* refrigerant =
      CTDbObject::CachedObject(Cls_Refrigerant::kTableId, 1, &project.Factory());
  if (!refrigerant) return false;
  project.ChangeRefrigerant(refrigerant, outdoorUnits);
  static const char* const kFamilies[] = {"CF", "DM", "WL", "CS"};
  for (int s = 0; s < size.systems; ++s) {
    // Even systems recover heat, and every fifth system (s = 4, 9, 14, ...) is high; s = 4 is
    // both.
    const bool recovery = s % 2 == 0;
    const bool high = s % 5 == 4;
    Cls_QsOutPlacement* system = project.AddOutdoorPlacement();
    system->SetSeries(recovery ? "QOR" : "QOH");
    system->SetFamily(recovery ? 0 : 1);
    system->SetSelCombination(high ? 130 : 100);
    // Piping lengths cycle 30 to 90 over seven systems, and branch distances cycle 10 to 25 over
    // four.
    system->SetPipingLength(30 + s % 7 * 10);
    system->SetDistBranchToIndoors(10 + s % 4 * 5);
    system->Post();
    std::vector<Cls_QsDevicePlacement*> boxes;
    if (recovery) {
      for (int b = 0; b < 2; ++b) {
        Cls_QsBSBPlacement* box = AddBSBoxPlacement(project, *system, *system, nullptr);
        box->SetSeries("QBS");
        box->Post();
        boxes.push_back(box);
      }
    }
    for (int u = 0; u < size.unitsPerSystem; ++u) {
      Cls_QsIndPlacement* unit = project.AddIndoorPlacement();
      // On recovery systems, units 2, 5, 8, ... go behind a box, alternating box 0, box 1, box 0;
      // the other units stay on the system.
      Cls_QsDevicePlacement* parent = recovery && u % 3 == 2 ? boxes[u % 2] : system;
      // Heat-pump units always heat; recovery units heat only when they sit behind a box.
      const bool heats = !recovery || parent != system;
      // Loads spread over the models, heavier in the systems allowed above 100 %.
      const char* family = kFamilies[(u + s) % 4];
      // For u = 1, s = 0: (7 % 11) * 0.5 = 3.5, giving 5.7. The range is 2.2 to 7.2, plus 1.5 on
      // high systems.
      double cooling = 2.2 + (u * 7 + s) % 11 * 0.5 + (high ? 1.5 : 0);
      // Wall units serve the small rooms.
      if (family == kFamilies[2]) cooling = 1.6 + (u + s) % 3 * 0.4;
      unit->SetSeries("QRN");
      unit->SetFamily(family);
      unit->SetCoolIndoorTemp(24 + u % 3);
      unit->SetCoolIndoorRH(50);
      unit->SetHeatIndoorTemp(20 + u % 2);
      unit->SetHeatIndoorRH(50);
      unit->SetCoolCapReqTotal(cooling);
      unit->SetCoolCapReqSensible(cooling * 0.75);
      unit->SetHeatCapReq(heats ? cooling * 1.1 : 0);
      unit->SetManualSelect(false);
      unit->SetRemoteTypeValue(Cls_QsIndPlacement::kNoWiredRemote);
      unit->Post();
      ConnectPlacement(*system, unit, parent, nullptr);
    }
  }
  return true;
}
