#pragma once

#include <memory>
#include <vector>

class CTBaseFactory;
class Cls_CentralController;
class Cls_OutdoorUnit;
class Cls_Refrigerant;

// The lists of a connected catalogue that the running program keeps from the catalogue's
// connection on: read once, so that the selection, the tabs, the diagrams and the report do not
// read the tables again.
struct LTCatalogueLists {
  // Out of line, so that users need not see the classes the lists own.
  LTCatalogueLists();
  ~LTCatalogueLists();
  LTCatalogueLists(LTCatalogueLists&&) noexcept;
  LTCatalogueLists& operator=(LTCatalogueLists&&) noexcept;

  // Every outdoor unit not marked deleted, in catalogue order (the catalogue's cached instances).
  std::vector<Cls_OutdoorUnit*> outdoorUnits;
  // Some outdoor unit supports combination ratios above its table.
  bool highCombination = false;
  // The lowest and the highest outdoor unit (m of documentation height; 0 and 0 without units).
  double outdoorHeightMin = 0;
  double outdoorHeightMax = 0;
  std::vector<std::unique_ptr<Cls_Refrigerant>> refrigerants;
  // The central controllers the central-control tab offers.
  std::vector<std::unique_ptr<Cls_CentralController>> controllerChoices;
  // The catalogue has heat-reclaim ventilation units.
  bool ventilationUnits = false;
};

// The lists of the factory's catalogue (the default factory when null).
LTCatalogueLists ReadCatalogueLists(CTBaseFactory* factory);
