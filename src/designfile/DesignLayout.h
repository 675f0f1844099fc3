#pragma once

#include <map>
#include <memory>
#include <string>

#include "designfile/Design.h"

class CTDbObject;
class Cls_QsDevicePlacement;
class Cls_QsFloor;
class Cls_QsOutPlacement;
class Cls_QsProject;

// The layout of a design on the building's floors: the floors added to the project, the devices
// and joints placed on them and the pipes' routes stored. A system whose every pipe has both
// ends placed takes the lengths measured on the floors, unless its lengths are entered by hand
// (they win).
class CTDesignLayout {
 public:
  CTDesignLayout(const LTDesign& design, Cls_QsProject& project);
  ~CTDesignLayout();

  // The floors, each with its plan read from the file it names (refused: an error).
  void AddFloors(LTDesignErrors& errors);
  void PlaceUnit(const LTDesignUnit& unit, Cls_QsDevicePlacement& placement);
  // On the system's built piping tree.
  void PlaceSystem(const LTDesignSystem& design, Cls_QsOutPlacement& system,
                   LTDesignErrors& errors);

 private:
  void Place(const LTDesignPosition& position, const CTDbObject& element, bool isNode);
  void AttachPlan(const LTDesignFloor& f, Cls_QsFloor& floor, LTDesignErrors& errors);

  const LTDesign& design_;
  Cls_QsProject& project_;
  std::map<std::string, std::unique_ptr<Cls_QsFloor>> floors_;
};
