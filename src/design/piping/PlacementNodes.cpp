// Adding boxes and headers into a system's piping and deleting placements with what hangs below
// them.

#include "design/piping/PlacementNodes.h"

#include <memory>
#include <string>
#include <vector>

#include "design/model/QsBSBPlacement.h"
#include "design/model/QsDevicePlacement.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "design/piping/SystemPiping.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"

namespace {

// The placements below the placement, each after the placements below it (the deepest first),
// children in order.
std::vector<Cls_QsDevicePlacement*> DescendantsDeepestFirst(Cls_QsDevicePlacement& top) {
  // Walks the placements in post-order without recursion: each step holds the index of its next
  // child, and a placement is emitted only once all its children are done. For top with children A
  // (which has A1) and B, the result is A1, A, B.
  std::vector<Cls_QsDevicePlacement*> result;
  struct Step {
    Cls_QsDevicePlacement* placement;
    std::size_t next;
  };
  std::vector<Step> stack{{&top, 0}};
  while (!stack.empty()) {
    // The reference is not used after push_back, which may reallocate the stack.
    Step& step = stack.back();
    if (step.next < step.placement->Children().size()) {
      Cls_QsDevicePlacement* child = step.placement->Children()[step.next++];
      stack.push_back({child, 0});
      continue;
    }
    // Top itself is left out; the caller handles it after its descendants.
    if (step.placement != &top) result.push_back(step.placement);
    stack.pop_back();
  }
  return result;
}

// Indoor placements below a deleted placement are only disconnected, never deleted.
bool IsIndoorSide(const Cls_QsDevicePlacement& placement) {
  return dynamic_cast<const Cls_QsIndPlacement*>(&placement) != nullptr;
}

}  // namespace

Cls_QsBSBPlacement* AddBSBoxPlacement(Cls_QsProject& project, Cls_QsOutPlacement& system,
                                      Cls_QsDevicePlacement& parent,
                                      Cls_QsDevicePlacement* before) {
  Cls_QsBSBPlacement* box = project.CreateBSBoxPlacement();
  ConnectPlacement(system, box, &parent, before);
  return box;
}

Cls_QsHeaderPlacement* AddHeaderPlacement(Cls_QsProject& project, Cls_QsOutPlacement& system,
                                          Cls_QsDevicePlacement& parent,
                                          Cls_QsDevicePlacement* before, int connections) {
  Cls_QsHeaderPlacement* header = project.CreateHeaderPlacement(connections);
  ConnectPlacement(system, header, &parent, before);
  return header;
}

bool DeletePlacementNode(Cls_QsProject& project, Cls_QsDevicePlacement& placement) {
  std::string fullName;
  placement.GetFullName(fullName);
  // Only the nearest ancestor that is an outdoor system is checked. If it is locked, the delete is
  // refused with an error naming both placements.
  for (Cls_QsDevicePlacement* up = placement.GetSystemAncestor(); up;
       up = up->GetSystemAncestor()) {
    auto* system = dynamic_cast<Cls_QsOutPlacement*>(up);
    if (!system) continue;
    if (system->GetLocked()) {
      std::string systemName;
      system->GetFullName(systemName);
      TBaseMsg::ShowError(kMsgLockedSystem, {fullName, systemName});
      return false;
    }
    break;
  }
  // Confirmation is asked only when something hangs below the placement.
  if (!placement.Children().empty() &&
      TBaseMsg::Ask(kMsgConfirmDelete, kBtnYes | kBtnNo, {fullName}) != kAnsYes) {
    return false;
  }
  // Deepest first, so each placement leaves the piping and connection trees before its parent
  // does.
  for (Cls_QsDevicePlacement* below : DescendantsDeepestFirst(placement)) {
    Disconnect(*below);
    if (IsIndoorSide(*below)) continue;
    // Taking the placement out of the cache hands it to owned, which frees it at the end of the
    // iteration, after Delete has run on it.
    std::unique_ptr<Cls_QsDevicePlacement> owned = project.RemoveFromPlacementCache(below);
    below->Delete();
  }
  // The placement itself goes last, once nothing is connected below it.
  Disconnect(placement);
  std::unique_ptr<Cls_QsDevicePlacement> owned = project.RemoveFromPlacementCache(&placement);
  placement.Delete();
  return true;
}
