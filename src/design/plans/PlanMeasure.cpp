/*
 * Measures the pipes of a system's piping tree on its floor plans and writes the results back into
 * the stored design. MeasureSystemOnFloors reads floors, plan positions and routes as raw value
 * lists into maps keyed by table and record id. It then walks the tree, builds the vertices of
 * each pipe from its upstream to its downstream end, and sums their horizontal and vertical
 * distances; a length typed by hand replaces the sum. PipeLengthSources and LengthsFromFloors
 * compare each stored branch length with the measure rounded to the centimetre, and
 * TakeMeasuredLengths writes those lengths, locks the system and sets its outdoor height level.
 * SetTypedPipeLength and TypedPipeLength keep the typed length on the node's route record.
 */
#include "design/plans/PlanMeasure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "catalogue/IndoorUnits.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsFloors.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/piping/PipingTree.h"
#include "design/piping/SystemPiping.h"
#include "objectstore/BaseFactory.h"
#include "objectstore/ValueList.h"

namespace {

// A measured length as it is entered: to the centimetre.
double EnteredLength(double metres) {
  // Rounds half away from zero: 12.345 m becomes 1234.5, then 1235, then 12.35.
  return std::round(metres * 100) / 100;
}

// Puts the table id in the high 32 bits and the record id in the low 32. The cast through uint32
// stops a negative record id from sign-extending over the table half, so Key(5, 7) is
// 0x0000000500000007.
std::uint64_t Key(int tableId, int recordId) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(tableId)) << 32) |
         static_cast<std::uint32_t>(recordId);
}

std::uint64_t KeyOf(const CTDbObject& object) {
  return Key(object.TableId(), object.RecordId());
}

struct LTFloorLevels {
  double level = 0;
  double run = 0;  // the height above ground the pipes run at
};

struct LTPlaced {
  int floor = 0;
  double x = 0, y = 0;
  double height = 0;  // given above the floor; 0: by the device
};

}  // namespace

LTSystemMeasure MeasureSystemOnFloors(Cls_QsOutPlacement& system) {
  LTSystemMeasure result;
  // An unstored system gives pipeCount 0, so Complete() is false for the result.
  if (!system.IsStored()) return result;
  CTBaseFactory& factory = system.Factory();
  const LTRecordRef project = system.GetProjectRef();

  std::unordered_map<int, LTFloorLevels> floors;
  CTDbObject::VisitAll(
      Cls_QsFloor::kTableId,
      [&](const CTValueList& v) {
        // The floor's project is a table and record pair in two consecutive fields, and floors of
        // other projects are skipped.
        if (v.GetInt(Cls_QsFloor::kProject) != project.tableId ||
            v.GetInt(Cls_QsFloor::kProject + 1) != project.recordId) {
          return;
        }
        const double level = v.GetDouble(Cls_QsFloor::kLevel);
        const double height = v.GetDouble(Cls_QsFloor::kHeight);
        const double ceilingVoid = v.GetDouble(Cls_QsFloor::kCeilingVoid);
        if (!std::isfinite(level) || !std::isfinite(height) || !std::isfinite(ceilingVoid)) return;
        LTFloorLevels f;
        f.level = level;
        const bool roof = v.GetBool(Cls_QsFloor::kRoof);
        // Level 3.0, height 2.8 and ceiling void 0.4 give a run of 5.4. A void deeper than the
        // height keeps the run at the level, and a roof or a height of 0 or less puts it at the
        // level.
        f.run = roof || !(height > 0) ? level : level + std::max(0.0, height - ceilingVoid);
        floors.emplace(v.Id(), f);
      },
      &factory);
  std::unordered_map<std::uint64_t, LTPlaced> placed;
  CTDbObject::VisitAll(
      Cls_QsPlanPosition::kTableId,
      [&](const CTValueList& v) {
        LTPlaced p;
        // The floor reference is a pair, and its table must be the floor table. Only positions on
        // a floor kept above enter the map, so each later floors.at on a placed floor finds its
        // floor.
        p.floor = v.GetInt(Cls_QsPlanPosition::kFloor + 1);
        p.x = v.GetDouble(Cls_QsPlanPosition::kX);
        p.y = v.GetDouble(Cls_QsPlanPosition::kY);
        p.height = v.GetDouble(Cls_QsPlanPosition::kHeight);
        if (v.GetInt(Cls_QsPlanPosition::kFloor) != Cls_QsFloor::kTableId ||
            floors.count(p.floor) == 0 || !std::isfinite(p.x) || !std::isfinite(p.y) ||
            !std::isfinite(p.height) || p.height < 0) {
          return;
        }
        // A position names a placement or else a node, and the placement is checked first. A later
        // position for the same element overwrites an earlier one.
        if (v.GetInt(Cls_QsPlanPosition::kPlacement) != 0) {
          placed[Key(v.GetInt(Cls_QsPlanPosition::kPlacement),
                     v.GetInt(Cls_QsPlanPosition::kPlacement + 1))] = p;
        } else if (v.GetInt(Cls_QsPlanPosition::kNode) != 0) {
          placed[Key(v.GetInt(Cls_QsPlanPosition::kNode),
                     v.GetInt(Cls_QsPlanPosition::kNode + 1))] = p;
        }
      },
      &factory);
  std::unordered_map<std::uint64_t, std::string> routes;
  std::unordered_map<std::uint64_t, double> typed;
  CTDbObject::VisitAll(
      Cls_QsPlanRoute::kTableId,
      [&](const CTValueList& v) {
        // Only a finite, positive typed length counts; a route record without one still supplies
        // its points.
        const std::uint64_t key =
            Key(v.GetInt(Cls_QsPlanRoute::kNode), v.GetInt(Cls_QsPlanRoute::kNode + 1));
        routes[key] = v.GetBytes(Cls_QsPlanRoute::kPoints);
        const double length = v.GetDouble(Cls_QsPlanRoute::kTypedLength);
        if (std::isfinite(length) && length > 0) typed[key] = length;
      },
      &factory);

  // The mounting of each indoor family, looked up once.
  std::map<std::string, int> mountings;
  // A height given above the floor wins, then the root's outdoor connection. Joints, headers and
  // devices that are not indoor units sit at the floor's run. A family the catalogue lacks is
  // taken as ceiling-mounted, and each family's mounting is cached by code.
  const auto connectionHeight = [&](Cls_QsPipingNode& node, const LTFloorLevels& floor,
                                    double given) {
    if (given > 0) return floor.level + given;
    if (node.IsRoot()) return floor.level + kOutdoorUnitConnection;
    auto* unit = dynamic_cast<Cls_QsIndPlacement*>(node.GetPlacement());
    if (!unit || !node.IsDevice()) return floor.run;
    const std::string family = unit->GetFamily();
    auto mounting = mountings.find(family);
    if (mounting == mountings.end()) {
      const auto found = Cls_IndFamily::FindByCode(family, &factory);
      mounting =
          mountings.emplace(family, found ? found->GetMounting() : Cls_IndFamily::kCeiling).first;
    }
    switch (mounting->second) {
      case Cls_IndFamily::kWall:
        return floor.level + kWallUnitConnection;
      case Cls_IndFamily::kFloor:
        return floor.level + kFloorUnitConnection;
      default:
        return floor.run;
    }
  };
  // Where a node's element stands: a device or header by its placement, a joint by itself.
  const auto placeOf = [&](Cls_QsPipingNode& node) -> const LTPlaced* {
    // A node without a placement is positioned by its own record.
    const CTDbObject* element = node.GetPlacement();
    if (!element) element = &node;
    const auto it = placed.find(KeyOf(*element));
    return it == placed.end() ? nullptr : &it->second;
  };

  CTPipingTree& tree = PipingTree(system);
  bool anyIndoor = false;
  for (Cls_QsPipingNode* node : tree.Nodes()) {
    const LTPlaced* at = placeOf(*node);
    if (at) {
      // This cannot throw, because every entry of placed names a floor that is in the map.
      const double z = connectionHeight(*node, floors.at(at->floor), at->height);
      // The root gives the outdoor height. BS boxes are left out of the indoor range, and
      // anyIndoor makes the first indoor device set both the highest and the lowest.
      if (node->IsRoot()) {
        result.outdoorHeight = z;
      } else if (node->IsDevice() && !dynamic_cast<Cls_QsBSBPlacement*>(node->GetPlacement())) {
        result.highestIndoor = anyIndoor ? std::max(result.highestIndoor, z) : z;
        result.lowestIndoor = anyIndoor ? std::min(result.lowestIndoor, z) : z;
        anyIndoor = true;
      }
    }
    // Each node with a parent stands for one pipe and is counted even when it cannot be measured,
    // so Complete() fails for any pipe missing from pipes.
    if (node->IsRoot() || !node->GetParent()) continue;
    ++result.pipeCount;
    const LTPlaced* from = placeOf(*node->GetParent());
    const auto typedLength = typed.find(KeyOf(*node));
    // Typed by hand: counts as measured, wherever its ends are and whatever its route.
    const auto addTyped = [&] {
      LTMeasuredPipe pipe;
      pipe.node = node;
      pipe.length = typedLength->second;
      pipe.typed = true;
      result.pipes.push_back(std::move(pipe));
    };
    // With an end unplaced, a typed pipe is kept without vertices, and its horizontal and vertical
    // stay 0.
    if (typedLength != typed.end() && (!from || !at)) {
      addTyped();
      continue;
    }
    // An untyped pipe with an unplaced end is dropped, which leaves pipes shorter than pipeCount.
    if (!from || !at) continue;
    const LTFloorLevels& fromFloor = floors.at(from->floor);
    const LTFloorLevels& toFloor = floors.at(at->floor);
    std::vector<LTPipeVertex> points;
    points.push_back({from->floor, from->x, from->y,
                      connectionHeight(*node->GetParent(), fromFloor, from->height)});
    LTMeasuredPipe pipe;
    pipe.node = node;
    std::vector<LTRoutePoint> bends;
    const auto route = routes.find(KeyOf(*node));
    // A node without a route record reads as no bends and is measured along the axes.
    const bool bendsRead = route == routes.end() || ParseRoutePoints(route->second, bends);
    // A route that does not read, or names a floor that is gone, gives no length: measured along
    // the axes instead, the pipe would get a length nobody drew.
    if (!bendsRead || !std::all_of(bends.begin(), bends.end(), [&](const LTRoutePoint& b) {
          return floors.count(b.floor) > 0;
        })) {
      if (typedLength != typed.end()) addTyped();
      continue;
    }
    // Each bend stands at the pipe run of its own floor.
    if (!bends.empty()) {
      pipe.routed = true;
      for (const LTRoutePoint& b : bends) {
        points.push_back({b.floor, b.x, b.y, floors.at(b.floor).run});
      }
    } else {
      // Along the axes: up or down to the pipe run of the upstream floor, across, through a
      // riser at the far end to the downstream floor's run.
      points.push_back({from->floor, from->x, from->y, fromFloor.run});
      // Across in x at the upstream run, then in y; the riser follows at the downstream end.
      points.push_back({from->floor, at->x, from->y, fromFloor.run});
      points.push_back({from->floor, at->x, at->y, fromFloor.run});
      points.push_back({at->floor, at->x, at->y, toFloor.run});
    }
    points.push_back({at->floor, at->x, at->y, connectionHeight(*node, toFloor, at->height)});
    // Example: from a joint at (0,0) at a run of 3.0 to a wall unit at (4,3) on a floor at level
    // 0. The points are at z 3, 3, 3, 3, 3 and then 2, giving a horizontal of 4+3=7, a vertical of
    // 1 and a length of 8.
    for (std::size_t i = 1; i < points.size(); ++i) {
      pipe.horizontal += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
      pipe.vertical += std::fabs(points[i].z - points[i - 1].z);
    }
    pipe.length = pipe.horizontal + pipe.vertical;
    // A typed length replaces only the length; the vertices and the horizontal and vertical parts
    // stay as measured.
    if (typedLength != typed.end()) {
      pipe.length = typedLength->second;
      pipe.typed = true;
    }
    pipe.vertices = std::move(points);
    result.pipes.push_back(std::move(pipe));
  }
  // Heights are known only with the root placed and at least one indoor device placed.
  result.heightsKnown = anyIndoor && tree.Root() && placeOf(*tree.Root()) != nullptr;
  return result;
}

namespace {

// Loads every route object and releases the first one that refers to the node from the list, so
// the caller owns it while the rest are destroyed with the list.
std::unique_ptr<Cls_QsPlanRoute> RouteOf(Cls_QsPipingNode& node) {
  for (auto& object : CTDbObject::AllObjects(Cls_QsPlanRoute::kTableId, false, &node.Factory())) {
    auto* route = dynamic_cast<Cls_QsPlanRoute*>(object.get());
    if (route && route->GetNodeRef() == LTRecordRef{node.TableId(), node.RecordId()}) {
      object.release();
      return std::unique_ptr<Cls_QsPlanRoute>(route);
    }
  }
  return nullptr;
}

}  // namespace

void SetTypedPipeLength(Cls_QsPipingNode& node, double metres) {
  // A non-finite, zero or negative value means removing the typed length.
  const double length = std::isfinite(metres) && metres > 0 ? metres : 0;
  std::unique_ptr<Cls_QsPlanRoute> route = RouteOf(node);
  if (!route) {
    if (length == 0) return;
    Cls_QsPlanRoute added(0, &node.Factory());
    added.SetNode(&node);
    added.SetTypedLength(length);
    added.Insert();
    return;
  }
  // An unchanged value writes nothing.
  if (route->GetTypedLength() == length) return;
  // A route that still has drawn points is kept with its typed length set to 0; an empty route is
  // deleted.
  if (length == 0 && route->GetPoints().empty()) {
    route->Delete();
    return;
  }
  route->SetTypedLength(length);
  route->Post();
}

double TypedPipeLength(Cls_QsPipingNode& node) {
  std::unique_ptr<Cls_QsPlanRoute> route = RouteOf(node);
  return route ? route->GetTypedLength() : 0;
}

bool PipeEndsPlaced(Cls_QsPipingNode& node) {
  Cls_QsPipingNode* parent = node.GetParent();
  if (!parent) return false;
  const auto keyOf = [](Cls_QsPipingNode& n) {
    const CTDbObject& element = n.GetPlacement() ? static_cast<const CTDbObject&>(*n.GetPlacement())
                                                 : static_cast<const CTDbObject&>(n);
    return Key(element.TableId(), element.RecordId());
  };
  // Bit 1 is set for the node's end and bit 2 for its parent's. Unlike the measure, a position
  // counts here whatever floor it names.
  const std::uint64_t ends[2] = {keyOf(node), keyOf(*parent)};
  int found = 0;
  CTDbObject::VisitAll(
      Cls_QsPlanPosition::kTableId,
      [&](const CTValueList& v) {
        // A position without a placement is read by its node pair.
        const int field = v.GetInt(Cls_QsPlanPosition::kPlacement) != 0
                              ? Cls_QsPlanPosition::kPlacement
                              : Cls_QsPlanPosition::kNode;
        const std::uint64_t key = Key(v.GetInt(field), v.GetInt(field + 1));
        if (key == ends[0]) found |= 1;
        if (key == ends[1]) found |= 2;
      },
      &node.Factory());
  return found == 3;
}

std::map<const Cls_QsPipingNode*, TPipeLengthSource> PipeLengthSources(Cls_QsOutPlacement& system) {
  std::map<const Cls_QsPipingNode*, TPipeLengthSource> sources;
  // Marks are given only for stored, locked systems in projects that have floors.
  if (!system.IsStored() || !system.GetLocked() || !ProjectHasFloors(system.Factory())) {
    return sources;
  }
  for (const LTMeasuredPipe& pipe : MeasureSystemOnFloors(system).pipes) {
    // A typed pipe is marked typed whatever its stored length. A measured pipe is marked only
    // while its stored length equals the measure rounded to the centimetre.
    const bool measured = pipe.node->GetBranchLength() == EnteredLength(pipe.length);
    if (pipe.typed) {
      sources.emplace(pipe.node, TPipeLengthSource::kTyped);
    } else if (measured) {
      sources.emplace(pipe.node, TPipeLengthSource::kPlan);
    }
  }
  return sources;
}

bool ProjectHasFloors(CTBaseFactory& factory) {
  bool any = false;
  CTDbObject::VisitAll(
      Cls_QsFloor::kTableId, [&](const CTValueList&) { any = true; }, &factory);
  return any;
}

bool LengthsFromFloors(Cls_QsOutPlacement& system) {
  return LengthsFromFloors(system, MeasureSystemOnFloors(system));
}

bool LengthsFromFloors(Cls_QsOutPlacement& system, const LTSystemMeasure& measure) {
  // An unlocked system or an incomplete measure never counts as taken from the floors.
  if (!system.GetLocked() || !measure.Complete()) return false;
  bool anyMeasured = false;
  for (const LTMeasuredPipe& pipe : measure.pipes) {
    if (pipe.node->GetBranchLength() != EnteredLength(pipe.length)) return false;
    // A system whose pipes are all typed gives false, because it needs at least one measured pipe.
    anyMeasured = anyMeasured || !pipe.typed;
  }
  return anyMeasured;
}

bool TakeMeasuredLengths(Cls_QsOutPlacement& system, const LTSystemMeasure& measure) {
  // Nothing is written unless every pipe of the tree is measured.
  if (!measure.Complete()) return false;
  bool changed = false;
  for (const LTMeasuredPipe& pipe : measure.pipes) {
    const double length = EnteredLength(pipe.length);
    if (pipe.node->GetBranchLength() == length) continue;
    pipe.node->SetBranchLength(length);
    pipe.node->Post();
    changed = true;
  }
  bool systemChanged = false;
  if (!system.GetLocked()) {
    system.SetLocked(true);
    systemChanged = true;
  }
  if (measure.heightsKnown) {
    // With the outdoor unit at 0.3 and indoor units between 2.0 and 5.4, 0.3 is below the lowest,
    // which gives kOutdoorBelow. An outdoor height within the indoor range gives 0.
    const double level = measure.outdoorHeight > measure.highestIndoor  ? kOutdoorAbove
                         : measure.outdoorHeight < measure.lowestIndoor ? kOutdoorBelow
                                                                        : 0.0;
    if (system.GetPipingHeightDiff() != level) {
      system.SetPipingHeightDiff(level);
      systemChanged = true;
    }
  }
  // The lock and the height level are posted together, once.
  if (systemChanged) system.Post();
  return changed || systemChanged;
}
