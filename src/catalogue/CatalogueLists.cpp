/*
 * Reads the outdoor units not marked deleted in one pass, noting high-combination support and the
 * range of their heights. It then takes the refrigerants, the controller choices and whether any
 * ventilation unit exists.
 */
#include "catalogue/CatalogueLists.h"

#include <algorithm>
#include <limits>

#include "catalogue/Devices.h"
#include "catalogue/OutdoorUnits.h"
#include "catalogue/PipingTables.h"
#include "objectstore/DbObject.h"

LTCatalogueLists::LTCatalogueLists() = default;
LTCatalogueLists::~LTCatalogueLists() = default;
LTCatalogueLists::LTCatalogueLists(LTCatalogueLists&&) noexcept = default;
LTCatalogueLists& LTCatalogueLists::operator=(LTCatalogueLists&&) noexcept = default;

LTCatalogueLists ReadCatalogueLists(CTBaseFactory* factory) {
  LTCatalogueLists lists;
  // Starts at infinity, so the first unit's height replaces it; for example, heights 1.6 and 1.8
  // give 1.6 and 1.8.
  lists.outdoorHeightMin = std::numeric_limits<double>::infinity();
  for (const auto& object : CTDbObject::AllObjects(Cls_OutdoorUnit::kTableId, false, factory)) {
    // The query's objects die with the loop, so the pointer kept is the catalogue's cached
    // instance of the same record.
    auto* unit = dynamic_cast<Cls_OutdoorUnit*>(
        CTDbObject::CachedObject(Cls_OutdoorUnit::kTableId, object->RecordId(), factory));
    if (!unit || unit->IsDeleted()) continue;
    lists.outdoorUnits.push_back(unit);
    if (unit->SupportsHighCombPerc()) lists.highCombination = true;
    double width = 0, height = 0, depth = 0, weight = 0;
    unit->GetDimensions(width, height, depth, weight);
    lists.outdoorHeightMin = std::min(lists.outdoorHeightMin, height);
    lists.outdoorHeightMax = std::max(lists.outdoorHeightMax, height);
  }
  // Without units the minimum falls back to 0, so infinity never leaves.
  if (lists.outdoorUnits.empty()) lists.outdoorHeightMin = 0;
  lists.refrigerants = Cls_Refrigerant::GetUsedRefrigerants(factory);
  lists.controllerChoices = Cls_CentralController::GetChoiceList(factory);
  lists.ventilationUnits = !CTDbObject::AllObjects(Cls_AEX::kTableId, false, factory).empty();
  return lists;
}
