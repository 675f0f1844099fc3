/*
 * Builds the spatial side of a design inside a project. AddFloors creates one floor record per
 * design floor, in the design's order, attaches the DXF plan each one names, and keeps the floors
 * by name in floors_. PlaceUnit and PlaceSystem look floors up there, so they must run after
 * AddFloors. They write plan positions for units, systems, connected nodes and joints, and store
 * each pipe's route as bends that refer to floor record ids. Problems are appended to the caller's
 * error list and work goes on, so one bad plan or joint does not keep the rest from being placed.
 */
#include "designfile/DesignLayout.h"

#include <filesystem>
#include <functional>
#include <vector>

#include "design/model/QsDevicePlacement.h"
#include "design/model/QsFloors.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/model/QsProject.h"
#include "design/plans/FloorPlans.h"
#include "design/plans/PlanMeasure.h"
#include "designfile/DesignFields.h"
#include "designfile/PipingNames.h"
#include "platform/CodePage.h"
#include "platform/FileStream.h"
#include "platform/Stream.h"

CTDesignLayout::CTDesignLayout(const LTDesign& design, Cls_QsProject& project)
    : design_(design), project_(project) {}

CTDesignLayout::~CTDesignLayout() = default;

namespace {

// Why a plan file is refused, as the design's messages say it.
std::string PlanErrorWords(TPlanReadError error) {
  // Any value not listed gives an empty text, so the error would carry only its path.
  switch (error) {
    case TPlanReadError::kTooLarge:
      return "the file is too large";
    case TPlanReadError::kNotDxf:
      return "not a DXF drawing in text form";
    case TPlanReadError::kCutShort:
      return "the drawing is cut short or damaged (no end of file)";
    case TPlanReadError::kTooComplex:
      return "the drawing unfolds into too many points";
    case TPlanReadError::kNothingDrawn:
      return "the drawing holds nothing that can be shown";
    default:
      return {};
  }
}

}  // namespace

// Sequence numbers follow the design's order, starting at 0. Each floor is inserted before its
// plan is attached, so AttachPlan works on a stored floor. A floor whose plan is refused is still
// kept, with an error at its plan path.
void CTDesignLayout::AddFloors(LTDesignErrors& errors) {
  int seqNr = 0;
  for (const LTDesignFloor& f : design_.floors) {
    auto floor = std::make_unique<Cls_QsFloor>(0, &project_.Factory());
    floor->SetName(f.name);
    floor->SetLevel(f.level);
    floor->SetHeight(f.height);
    floor->SetCeilingVoid(f.ceilingVoid);
    floor->SetRoof(f.roof);
    floor->SetSeqNr(seqNr++);
    floor->SetProject(&project_);
    floor->Insert();
    if (!f.planFile.empty()) AttachPlan(f, *floor, errors);
    // Place and the route bends find floors by their design name here.
    floors_.emplace(f.name, std::move(floor));
  }
}

void CTDesignLayout::AttachPlan(const LTDesignFloor& f, Cls_QsFloor& floor,
                                LTDesignErrors& errors) {
  // Example: a floor read at floors[2] reports every plan problem at floors[2].plan.file.
  const std::string where = DesignKeyPath(DesignKeyPath(f.path, "plan"), "file");
  // The name is held in code page 1251 and converted to UTF-8 for the file system. A relative name
  // is resolved against the folder the design file was read from, when that folder is known.
  std::filesystem::path path(Utf8FromCp1251(f.planFile));
  if (path.is_relative() && !design_.folder.empty())
    path = std::filesystem::path(design_.folder) / path;
  std::string reason;
  const auto file = CTFileStream::Open(path.string(), CTFileStream::Mode::Read, &reason);
  if (!file) {
    errors.push_back({where, "cannot be opened: " + reason});
    return;
  }
  const LTPlanLimits limits;
  std::string bytes;
  try {
    // A false result means the file holds more than limits.maxBytes, so it is reported as too
    // large. A failure while reading comes as CTStreamError instead.
    if (!ReadRest(*file, bytes, limits.maxBytes)) {
      errors.push_back({where, PlanErrorWords(TPlanReadError::kTooLarge)});
      return;
    }
  } catch (const CTStreamError& e) {
    errors.push_back({where, std::string("cannot be read: ") + e.what()});
    return;
  }
  // The project keeps the file's name, not the folder it was read from.
  const LTPlanAttach attached =
      AttachDxfPlan(floor, Cp1251FromUtf8(path.filename().string()), bytes, limits);
  if (!attached.ok) errors.push_back({where, PlanErrorWords(attached.error)});
}

// A position naming a floor that is not in floors_ is dropped without an error. isNode chooses
// whether the position belongs to a piping node or to a placement.
void CTDesignLayout::Place(const LTDesignPosition& p, const CTDbObject& element, bool isNode) {
  const auto floor = floors_.find(p.floor);
  if (floor == floors_.end()) return;
  Cls_QsPlanPosition position(0, &project_.Factory());
  if (isNode) {
    position.SetNode(&element);
  } else {
    position.SetPlacement(&element);
  }
  position.SetFloor(floor->second.get());
  position.SetX(p.x);
  position.SetY(p.y);
  position.SetRotation(p.rotation);
  position.SetHeight(p.height);
  position.Insert();
}

void CTDesignLayout::PlaceUnit(const LTDesignUnit& unit, Cls_QsDevicePlacement& placement) {
  if (unit.position) Place(*unit.position, placement, false);
}

namespace {

// Walks the connection tree depth first. A node is placed only when it has a position and the
// built tree has a node of that name with a placement. Children are visited even when their parent
// is not placed.
void PlaceConnectedNodes(
    const std::vector<LTDesignNode>& nodes, const std::map<std::string, Cls_QsPipingNode*>& byName,
    const std::function<void(const LTDesignPosition&, const CTDbObject&)>& place) {
  for (const LTDesignNode& node : nodes) {
    if (node.position) {
      const auto it = byName.find(node.name);
      if (it != byName.end() && it->second->GetPlacement()) {
        place(*node.position, *it->second->GetPlacement());
      }
    }
    PlaceConnectedNodes(node.children, byName, place);
  }
}

}  // namespace

void CTDesignLayout::PlaceSystem(const LTDesignSystem& design, Cls_QsOutPlacement& system,
                                 LTDesignErrors& errors) {
  if (design.position) Place(*design.position, system, false);
  // The names come from the system's built piping tree, so the tree must be built before this
  // call.
  const std::map<std::string, Cls_QsPipingNode*> byName = PipedElementsByName(system);
  PlaceConnectedNodes(
      design.connections, byName,
      [&](const LTDesignPosition& p, const CTDbObject& element) { Place(p, element, false); });
  // Returns the joint where the pipes to two named elements part. It is null when either name is
  // missing from the tree or JointBetween finds no joint.
  const auto jointOf = [&](const std::string& a, const std::string& b) -> Cls_QsPipingNode* {
    const auto first = byName.find(a);
    const auto second = byName.find(b);
    if (first == byName.end() || second == byName.end()) return nullptr;
    return JointBetween(*first->second, *second->second);
  };
  for (const LTDesignJoint& joint : design.joints) {
    Cls_QsPipingNode* node = jointOf(joint.first, joint.second);
    if (!node) {
      errors.push_back({DesignKeyPath(joint.path, "joint"),
                        "the pipes to " + QuotedDesignText(joint.first) + " and " +
                            QuotedDesignText(joint.second) + " do not part at a joint"});
      continue;
    }
    // Joints are placed as piping nodes, not as placements.
    Place(joint.position, *node, true);
  }
  for (const LTDesignRoute& route : design.routes) {
    // A route names either its target element by "to" or a joint by two element names; the reader
    // accepts exactly one of the two.
    Cls_QsPipingNode* node = nullptr;
    if (!route.to.empty()) {
      const auto it = byName.find(route.to);
      if (it != byName.end()) node = it->second;
    } else {
      node = jointOf(route.jointFirst, route.jointSecond);
    }
    if (!node) {
      errors.push_back({route.path, "names no pipe of this system"});
      continue;
    }
    std::vector<LTRoutePoint> bends;
    for (const LTDesignBend& bend : route.bends) {
      // Each bend stores the floor's record id, not its name. The reader keeps only bends whose
      // floor is among the design's floors, so the lookup is expected to find it.
      bends.push_back({floors_.at(bend.floor)->RecordId(), bend.x, bend.y});
    }
    Cls_QsPlanRoute stored(0, &project_.Factory());
    stored.SetNode(node);
    stored.SetPoints(RoutePointsText(bends));
    stored.Insert();
  }
  // Lengths entered by hand win over the floors.
  if (design.manualPiping) return;
  // Measured lengths replace the estimates only when the measure is complete; otherwise the system
  // keeps the lengths it has.
  const LTSystemMeasure measure = MeasureSystemOnFloors(system);
  if (measure.Complete()) TakeMeasuredLengths(system, measure);
}
