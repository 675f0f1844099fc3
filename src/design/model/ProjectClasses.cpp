#include "design/model/ProjectClasses.h"

#include <memory>

#include "design/model/QsBSBPlacement.h"
#include "design/model/QsCentralControl.h"
#include "design/model/QsDevicePlacement.h"
#include "design/model/QsFloors.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/model/QsProject.h"
#include "design/model/QsRooms.h"
#include "design/model/QsUsedOption.h"
#include "objectstore/TableInfo.h"

namespace {

constexpr int U = CTTableInfo::kUniqueNames;
constexpr int R = CTTableInfo::kNameRequired;
constexpr int A = CTTableInfo::kAbstract;
constexpr int D = CTTableInfo::kDeclaredWithRecords;

constexpr int C = CTTableLink::kCascade;
constexpr int K = CTTableLink::kChecked;
constexpr int O = CTTableLink::kOneToOne;
constexpr int P = CTTableLink::kRepairedOnLoad;

}  // namespace

// clang-format off
const std::vector<LTTableDefinition>& ProjectTables() {
  // table name, display name, parent (-1: none), flags
  static const std::vector<LTTableDefinition> tables = {
      ConcreteTable<Cls_QsProject>("Tbl_QsProject", "QsProject", -1, 0),
      AbstractTable<Cls_QsDevicePlacement>("Tbl_QsDevicePlacement", "QsDevicePlacement", -1, A),
      ConcreteTable<Cls_QsIndPlacement>("Tbl_QsIndPlacement", "QsIndPlacement", 174, R),
      ConcreteTable<Cls_QsOutPlacement>("Tbl_QsOutPlacement", "QsOutPlacement", 174, U | R),
      ConcreteTable<Cls_QsBSBPlacement>("Tbl_QsBSBPlacement", "QsBSBPlacement", 174, R),
      AbstractTable<Cls_QsPipingNode>("Tbl_QsPipingNode", "QsPipingNode", -1, A),
      ConcreteTable<Cls_QsDevicePipingNode>("Tbl_QsDevicePipingNode", "QsDevicePipingNode", 178, U | R),
      ConcreteTable<Cls_QsUsedOption>("Tbl_QsUsedOption", "QsUsedOption", -1, U | R),
      ConcreteTable<Cls_QsCenCoPlacement>("Tbl_QsCenCoPlacement", "QsCenCoPlacement", -1, 0),
      AbstractTable<Cls_QsHJPipingNode>("Tbl_QsHJPipingNode", "QsHJPipingNode", 178, A),
      ConcreteTable<Cls_QsHeaderPipingNode>("Tbl_QsHeaderPipingNode", "QsHeaderPipingNode", 217, 0),
      ConcreteTable<Cls_QsJointPipingNode>("Tbl_QsJointPipingNode", "QsJointPipingNode", 217, 0),
      ConcreteTable<Cls_QsHeaderPlacement>("Tbl_QsHeaderPlacement", "QsHeaderPlacement", 174, 0),
      ConcreteTable<Cls_QsHXB415Placement>("Tbl_QsHXB415Placement", "QsHXB415Placement", 175, 0),
      ConcreteTable<Cls_QsAEXPlacement>("Tbl_QsAEXPlacement", "QsAEXPlacement", 175, 0),
      ConcreteTable<Cls_QsAXDPlacement>("Tbl_QsAXDPlacement", "QsAXDPlacement", 175, 0),
      ConcreteTable<Cls_QsRoom>("Tbl_QsRoom", "QsRoom", -1, U | R),
      ConcreteTable<Cls_QsRoomUnit>("Tbl_QsRoomUnit", "QsRoomUnit", -1, 0),
      ConcreteTable<Cls_QsSafetySettings>("Tbl_QsSafetySettings", "QsSafetySettings", -1, 0),
      ConcreteTable<Cls_QsFloor>("Tbl_QsFloor", "QsFloor", -1, D),
      ConcreteTable<Cls_QsPlanPosition>("Tbl_QsPlanPosition", "QsPlanPosition", -1, D),
      ConcreteTable<Cls_QsPlanRoute>("Tbl_QsPlanRoute", "QsPlanRoute", -1, D),
      ConcreteTable<Cls_QsFloorPlan>("Tbl_QsFloorPlan", "QsFloorPlan", -1, D),
  };
  return tables;
}

const std::vector<LTLinkDefinition>& ProjectLinks() {
  // id, link name, property name, referenced table, referring table, field, flags
  static const std::vector<LTLinkDefinition> links = {
      // Into the catalogue.
      {271, "basic controller model", "basicController", 80, 173, 14, 0},
      {272, "intelligent controller model", "intelligentController", 80, 173, 16, 0},
      {275, "centralized controller model", "", 80, 186, 3, K},
      {298, "preferred controller type", "preferredController", 80, 176, 28, 0},
      {304, "hj model", "", 105, 217, 7, 0},
      {313, "option board", "optionBoard", 110, 226, 22, K},
      {260, "refrig used", "", 128, 173, 12, 0},
      {254, "device model", "", 162, 174, 9, 0},
      {261, "option used", "", 163, 181, 1, 0},
      // Among the project tables.
      {253, "devices", "", 173, 174, 7, C | K},
      {273, "controllers", "", 173, 186, 1, C | K},
      {315, "rooms", "", 173, 230, 8, C | K},
      {316, "safety settings", "", 173, 232, 2, C | K},
      {252, "connected devices", "", 174, 174, 5, C},
      {258, "dev in piping", "", 174, 179, 7, C | K | O},
      {262, "options", "", 174, 181, 3, C | K},
      // Not checked: a program that does not know the rooms keeps them as they were read
      // (unknown tables pass through a save), also when it deleted a unit they name.
      {317, "rooms of unit", "", 174, 231, 3, C},
      // A damaged file's piping record may name a system that is not there: the repair of a
      // loaded project gives it back to the system of its placement, or deletes it.
      {255, "piping diagram elements", "", 176, 178, 3, C | K | P},
      {256, "subnode", "", 178, 178, 5, C},
      {274, "controlled by", "", 186, 176, 26, 0},
      {305, "hdr in piping", "", 220, 218, 9, C | K | O},
      {318, "units in room", "", 230, 231, 1, C},
      // The floors and the layout on them: not checked, so that a program that does not know
      // them keeps them as they were read.
      {319, "floors", "", 173, 240, 7, C},
      {320, "position of device", "", 174, 241, 1, C},
      {321, "position of joint", "", 178, 241, 3, C},
      {322, "positions on floor", "", 240, 241, 5, C},
      {323, "route of pipe", "", 178, 242, 1, C},
      {324, "plan of floor", "", 240, 243, 1, C | O},
  };
  return links;
}
// clang-format on
