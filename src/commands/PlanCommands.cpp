/*
 * Carries out the floor and floor-plan edits, each inside a CTCommand that is finished on success
 * or cancelled when a later step refuses. A floor is found by loading the project's floors anew
 * and keeping the one whose record id matches. Plan positions and pipe routes are found by
 * scanning every record of their table for a reference to the element. After an edit that can
 * change pipe lengths, the affected systems are measured again before Finish, inside the open
 * command.
 */
#include "commands/PlanCommands.h"

#include <cmath>
#include <memory>

#include "app/QRNSolvoMain.h"
#include "commands/Command.h"
#include "design/model/ProgramFactory.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/model/QsProject.h"
#include "design/plans/FloorPlans.h"
#include "design/plans/PlanMeasure.h"
#include "i18n/TextCase.h"
#include "i18n/TextId.h"
#include "i18n/TextTrim.h"
#include "objectstore/TableInfo.h"

namespace {

// Moves the matching floor out of the freshly loaded list and hands ownership to the caller; the
// rest of the list is discarded. Returns null when no floor has that id.
std::unique_ptr<Cls_QsFloor> FloorOf(CTQRNSolvoMainImpl& core, int floorId) {
  for (auto& floor : ProjectFloors(core.Project())) {
    if (floor->RecordId() == floorId) return std::move(floor);
  }
  return nullptr;
}

// Compares case-folded names, so "Level 1" clashes with "LEVEL 1". exceptId skips the floor being
// edited so that it may keep its own name; AddFloor passes 0.
bool NameTaken(CTQRNSolvoMainImpl& core, const std::string& name, int exceptId) {
  const std::string folded = LowerText(name);
  for (const auto& floor : ProjectFloors(core.Project())) {
    if (floor->RecordId() != exceptId && LowerText(floor->Name()) == folded) return true;
  }
  return false;
}

// Only the name is cleaned, by trimming; the other values are written as given, with no range
// check here.
void Write(Cls_QsFloor& floor, const LTFloorValues& v) {
  floor.SetName(TrimText(v.name));
  floor.SetLevel(v.level);
  floor.SetHeight(v.height);
  floor.SetCeilingVoid(v.ceilingVoid);
  floor.SetRoof(v.roof);
}

// A system whose every pipe is placed takes its measured lengths.
void MeasureSystem(Cls_QsOutPlacement& system) {
  const LTSystemMeasure measure = MeasureSystemOnFloors(system);
  // An incomplete measure leaves the system's current lengths untouched.
  if (measure.Complete()) TakeMeasuredLengths(system, measure);
}

// Every system: after an edit of a floor, whose heights every system may use.
void MeasureSystems(CTQRNSolvoMainImpl& core) {
  // Only top-level placements that are outdoor systems are measured; any other top-level placement
  // is skipped.
  for (Cls_QsDevicePlacement* top : core.Project().GetTopLevelPlacements()) {
    if (auto* system = dynamic_cast<Cls_QsOutPlacement*>(top)) MeasureSystem(*system);
  }
}

// The system an element (a placement, or a piping node) belongs to, after an edit that moves
// only it: only that system is measured again, as a drag needs it.
void MeasureSystemOf(CTQRNSolvoMainImpl& core, const LTRecordRef& element) {
  Cls_QsProject& project = core.Project();
  LTRecordRef system;
  // A piping node is loaded from its own table to read the system it belongs to. Any other element
  // is looked up among the project's placements, and its top ancestor is taken as the system.
  if (core.Factory().TableById(element.tableId)->DescendsFrom(Cls_QsPipingNode::kTableId)) {
    const std::unique_ptr<CTDbObject> node =
        core.Factory().CreateObject(element.tableId, element.recordId);
    if (auto* n = dynamic_cast<Cls_QsPipingNode*>(node.get())) system = n->GetSystemRef();
  } else if (Cls_QsDevicePlacement* placement = project.FindPlacement(element)) {
    Cls_QsDevicePlacement* top = placement->GetTopAncestor();
    if (top) system = {top->TableId(), top->RecordId()};
  }
  // A system reference that leads to no outdoor placement measures nothing.
  if (auto* found = dynamic_cast<Cls_QsOutPlacement*>(project.FindTopLevelPlacement(system))) {
    MeasureSystem(*found);
  }
}

// The position record of a device placement or joint, when it has one.
std::unique_ptr<Cls_QsPlanPosition> PositionOf(CTQRNSolvoMainImpl& core,
                                               const LTRecordRef& element) {
  // Positions refer to nodes and to placements through different fields, so the field to match is
  // chosen from the element's table. The piping node table itself, or any table derived from it,
  // selects the node field.
  const int field =
      element.tableId == Cls_QsPipingNode::kTableId ||
              core.Factory().TableById(element.tableId)->DescendsFrom(Cls_QsPipingNode::kTableId)
          ? Cls_QsPlanPosition::kNode
          : Cls_QsPlanPosition::kPlacement;
  for (auto& object :
       CTDbObject::AllObjects(Cls_QsPlanPosition::kTableId, false, &core.Factory())) {
    auto* position = dynamic_cast<Cls_QsPlanPosition*>(object.get());
    if (!position) continue;
    LTRecordRef ref;
    position->GetReference(field, ref.tableId, ref.recordId);
    if (ref.tableId == element.tableId && ref.recordId == element.recordId) {
      // Releasing first hands the object from the scan's list to the returned pointer, so the list
      // does not destroy it when the list goes out of scope.
      object.release();
      return std::unique_ptr<Cls_QsPlanPosition>(position);
    }
  }
  return nullptr;
}

}  // namespace

// Returns 0 without opening a command when there is no project, when the trimmed name is empty or
// when the name is taken.
int AddFloor(CTQRNSolvoMainImpl& core, const LTFloorValues& values) {
  if (!core.HasProject() || TrimText(values.name).empty() || NameTaken(core, values.name, 0)) {
    return 0;
  }
  CTCommand command(core, EditName(TTextId::kActionAddFloor));
  Cls_QsFloor floor(0, &core.Factory());
  Write(floor, values);
  // The sequence number is the count of existing floors, so with three floors the new one gets 3
  // and comes after them.
  floor.SetSeqNr(static_cast<int>(ProjectFloors(core.Project()).size()));
  floor.SetProject(&core.Project());
  floor.Insert();
  command.Finish();
  // The record id is read only after Insert has stored the floor.
  return floor.RecordId();
}

bool EditFloor(CTQRNSolvoMainImpl& core, int floorId, const LTFloorValues& values) {
  if (!core.HasProject() || TrimText(values.name).empty() ||
      NameTaken(core, values.name, floorId)) {
    return false;
  }
  std::unique_ptr<Cls_QsFloor> floor = FloorOf(core, floorId);
  if (!floor) return false;
  CTCommand command(core, EditName(TTextId::kActionEditFloor, floor.get()));
  Write(*floor, values);
  floor->Post();
  // Measuring runs before Finish, so the new lengths belong to the same command as the floor
  // change.
  MeasureSystems(core);
  return command.Finish();
}

bool DeleteFloor(CTQRNSolvoMainImpl& core, int floorId) {
  if (!core.HasProject()) return false;
  std::unique_ptr<Cls_QsFloor> floor = FloorOf(core, floorId);
  if (!floor) return false;
  CTCommand command(core, EditName(TTextId::kActionDeleteFloor, floor.get()));
  floor->Delete();
  return command.Finish();
}

bool AttachFloorPlan(CTQRNSolvoMainImpl& core, int floorId, const std::string& fileName,
                     const std::string& bytes, std::string& message) {
  message.clear();
  if (!core.HasProject()) return false;
  std::unique_ptr<Cls_QsFloor> floor = FloorOf(core, floorId);
  if (!floor) return false;
  // A refused file writes nothing: the cancelled command leaves no step.
  CTCommand command(core, EditName(TTextId::kActionAttachPlan, floor.get()));
  const LTPlanAttach attached = AttachDxfPlan(*floor, fileName, bytes);
  if (!attached.ok) {
    message = attached.message;
    command.Cancel();
    return false;
  }
  return command.Finish();
}

bool ScaleFloorPlan(CTQRNSolvoMainImpl& core, int floorId, LTPlanPoint a, LTPlanPoint b,
                    double metres) {
  if (!core.HasProject()) return false;
  std::unique_ptr<Cls_QsFloor> floor = FloorOf(core, floorId);
  // The test is written as !(scale > 0) so that a NaN scale is refused along with a zero or
  // negative one. In either case no command is opened.
  const double scale = ScaleFromTwoPoints(a, b, metres);
  if (!floor || !(scale > 0)) return false;
  CTCommand command(core, EditName(TTextId::kActionScalePlan, floor.get()));
  if (!SetFloorPlanScale(*floor, scale)) {
    command.Cancel();
    return false;
  }
  return command.Finish();
}

bool PlaceOnFloor(CTQRNSolvoMainImpl& core, const LTRecordRef& element, int floorId, double x,
                  double y) {
  if (!core.HasProject() || !element.IsSet()) return false;
  std::unique_ptr<Cls_QsFloor> floor = FloorOf(core, floorId);
  // Read anew: the project's records are never taken from the catalogue's object cache.
  const std::unique_ptr<CTDbObject> loaded =
      core.Factory().CreateObject(element.tableId, element.recordId);
  // An object that could not be loaded, or that is not stored, leaves target null, and the edit is
  // refused.
  CTDbObject* target = loaded && loaded->IsStored() ? loaded.get() : nullptr;
  // Non-finite coordinates, such as NaN or infinity, are refused before any command opens.
  if (!floor || !target || !std::isfinite(x) || !std::isfinite(y)) return false;
  CTCommand command(core, EditName(TTextId::kActionPlaceOnFloor, target));
  std::unique_ptr<Cls_QsPlanPosition> position = PositionOf(core, element);
  // An element with no position gets a new record, bound once to its node or placement. An
  // existing position is moved by rewriting its floor and coordinates and posting it.
  const bool adding = position == nullptr;
  if (adding) {
    position = std::make_unique<Cls_QsPlanPosition>(0, &core.Factory());
    if (core.Factory().TableById(element.tableId)->DescendsFrom(Cls_QsPipingNode::kTableId)) {
      position->SetNode(target);
    } else {
      position->SetPlacement(target);
    }
  }
  position->SetFloor(floor.get());
  position->SetX(x);
  position->SetY(y);
  if (adding) {
    position->Insert();
  } else {
    position->Post();
  }
  // Only the element's own system is measured, before Finish, so the measurement is part of the
  // same step.
  MeasureSystemOf(core, element);
  return command.Finish();
}

bool TakeOffFloors(CTQRNSolvoMainImpl& core, const LTRecordRef& element) {
  if (!core.HasProject()) return false;
  // An element that stands on no floor returns false and opens no command.
  std::unique_ptr<Cls_QsPlanPosition> position = PositionOf(core, element);
  if (!position) return false;
  CTCommand command(core, EditName(TTextId::kActionTakeOffFloor));
  position->Delete();
  return command.Finish();
}

bool SetPipeRoute(CTQRNSolvoMainImpl& core, const LTRecordRef& node,
                  const std::vector<LTRoutePoint>& bends) {
  if (!core.HasProject() || !node.IsSet()) return false;
  std::unique_ptr<Cls_QsPlanRoute> route;
  // The route is found by scanning every route record; the first one whose node reference equals
  // node is taken over.
  for (auto& object : CTDbObject::AllObjects(Cls_QsPlanRoute::kTableId, false, &core.Factory())) {
    auto* candidate = dynamic_cast<Cls_QsPlanRoute*>(object.get());
    if (candidate && candidate->GetNodeRef() == node) {
      object.release();
      route.reset(candidate);
      break;
    }
  }
  CTCommand command(core, EditName(TTextId::kActionRoutePipe));
  // There are three cases. With no bends, any existing route is removed; with no route either, the
  // command still finishes with nothing written. Bends with a route rewrite its points. Bends
  // without a route create one, but only for a node that loads and is stored.
  if (bends.empty()) {
    if (route) route->Delete();
  } else if (route) {
    route->SetPoints(RoutePointsText(bends));
    route->Post();
  } else {
    const std::unique_ptr<CTDbObject> target =
        core.Factory().CreateObject(node.tableId, node.recordId);
    if (!target || !target->IsStored()) {
      command.Cancel();
      return false;
    }
    Cls_QsPlanRoute added(0, &core.Factory());
    added.SetNode(target.get());
    added.SetPoints(RoutePointsText(bends));
    added.Insert();
  }
  // Measuring runs in every case, including removal, before the command finishes.
  MeasureSystemOf(core, node);
  return command.Finish();
}
