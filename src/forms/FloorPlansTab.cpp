/*
 * Keeps the floor-plans tab's lists in step with the store by rebuilding them on every Fill.
 * ShowFloor, Drop and TakeOff each end with a Fill, so no list outlives a change. Fill first
 * collects every plan position into a map keyed by (table id, record id). It then walks each
 * system's piping tree and afterwards every placement of the project, putting each element once
 * into the placed list (on the shown floor) or the unplaced list. Drop and TakeOff make their
 * changes through the plan commands and return whether anything changed.
 */
#include "forms/FloorPlansTab.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "app/QRNSolvoMain.h"
#include "commands/PlanCommands.h"
#include "design/model/ProgramFactory.h"
#include "design/model/QsDevicePlacement.h"
#include "design/model/QsFloors.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/model/QsProject.h"
#include "design/piping/PipingTree.h"
#include "design/piping/SystemPiping.h"
#include "objectstore/BaseFactory.h"
#include "objectstore/ValueList.h"

namespace {

std::pair<int, int> KeyOf(const LTRecordRef& ref) {
  // The pair gives record references an order, so they can key std::map.
  return {ref.tableId, ref.recordId};
}

}  // namespace

CTFloorPlansTab::CTFloorPlansTab(CTQRNSolvoMainImpl& core) : core_(core) {}

void CTFloorPlansTab::Fill() {
  floors_.clear();
  placed_.clear();
  unplaced_.clear();
  if (!core_.HasProject()) return;
  Cls_QsProject& project = core_.Project();
  for (const auto& floor : ProjectFloors(project))
    floors_.push_back({floor->RecordId(), floor->Name()});
  const bool shownThere = std::any_of(floors_.begin(), floors_.end(),
                                      [&](const LTFloorItem& f) { return f.id == shown_; });
  // The shown floor is kept while it still exists. Otherwise the first floor is shown, or 0 when
  // the project has no floors.
  if (!shownThere) shown_ = floors_.empty() ? 0 : floors_.front().id;

  // Where each element stands: its floor and place.
  struct LTAt {
    int floor;
    double x, y;
  };
  std::map<std::pair<int, int>, LTAt> positions;
  CTDbObject::VisitAll(
      Cls_QsPlanPosition::kTableId,
      [&](const CTValueList& v) {
        // A position row refers either to a placement or to a piping node. The two ints starting
        // at the chosen field form the same (table id, record id) key that KeyOf builds.
        const int field = v.GetInt(Cls_QsPlanPosition::kPlacement) != 0
                              ? Cls_QsPlanPosition::kPlacement
                              : Cls_QsPlanPosition::kNode;
        // The floor is compared by its second int, the record id that shown_ holds. A later row
        // for the same element overwrites an earlier one.
        positions[{v.GetInt(field), v.GetInt(field + 1)}] = {
            v.GetInt(Cls_QsPlanPosition::kFloor + 1), v.GetDouble(Cls_QsPlanPosition::kX),
            v.GetDouble(Cls_QsPlanPosition::kY)};
      },
      &core_.Factory());

  std::map<std::pair<int, int>, bool> seen;
  const auto add = [&](const CTDbObject& element, const std::string& name, bool joint) {
    const LTRecordRef ref{element.TableId(), element.RecordId()};
    // The first visit of an element wins. Placements already reached through a piping tree are
    // skipped when the plain placement loop reaches them again.
    if (!seen.emplace(KeyOf(ref), true).second) return;
    const auto at = positions.find(KeyOf(ref));
    if (at == positions.end()) {
      // Joints without a position are never listed as unplaced; only devices are.
      if (!joint) unplaced_.push_back({ref, name});
    } else if (at->second.floor == shown_ && std::isfinite(at->second.x) &&
               std::isfinite(at->second.y)) {
      // Elements that stand on another floor, or whose coordinates are not finite, appear in
      // neither list.
      placed_.push_back({ref, name, at->second.x, at->second.y, joint});
    }
  };
  // The systems with what hangs in their piping (the joints too), in the project's order; then
  // every other placement: ventilation and adapter units, units connected to no system.
  for (Cls_QsDevicePlacement* top : project.GetTopLevelPlacements()) {
    if (auto* system = dynamic_cast<Cls_QsOutPlacement*>(top)) {
      for (Cls_QsPipingNode* node : PipingTree(*system).Nodes()) {
        if (node->GetPlacement()) {
          add(*node->GetPlacement(), node->GetPlacement()->Name(), false);
        } else {
          // A node without a placement is a joint and has no name of its own.
          add(*node, std::string(), true);
        }
      }
    }
  }
  for (const auto& placement : project.GetPlacements()) add(*placement, placement->Name(), false);
}

void CTFloorPlansTab::ShowFloor(int floorId) {
  shown_ = floorId;
  Fill();
}

bool CTFloorPlansTab::Drop(const LTRecordRef& element, double x, double y) {
  // With no floor shown (a project without floors) there is nowhere to drop, and nothing is
  // called.
  if (shown_ == 0) return false;
  const bool changed = PlaceOnFloor(core_, element, shown_, x, y);
  // The tab is refilled even when nothing changed, so it reflects the store after every attempt.
  Fill();
  return changed;
}

bool CTFloorPlansTab::TakeOff(const LTRecordRef& element) {
  const bool changed = TakeOffFloors(core_, element);
  Fill();
  return changed;
}
