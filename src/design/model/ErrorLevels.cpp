/*
 * Finds the worst error level in a placement's subtree by an iterative walk, counting warnings as
 * 0 and a missing needed model as 3.
 */
#include "design/model/ErrorLevels.h"

#include <algorithm>
#include <vector>

#include "design/model/QsDevicePlacement.h"

int GetWorstErrorLevel(const Cls_QsDevicePlacement& placement) {
  int worst = 0;
  // An explicit stack: a connection tree may be deep.
  std::vector<const Cls_QsDevicePlacement*> stack{&placement};
  while (!stack.empty()) {
    const Cls_QsDevicePlacement* p = stack.back();
    stack.pop_back();
    worst = std::max(
        worst, p->GetErrorLevel() == Cls_QsDevicePlacement::kWarning ? 0 : p->GetErrorLevel());
    // Level 3 applies even when the stored level is lower.
    if (p->NeedsModel() && !p->GetModel()) worst = std::max(worst, 3);
    for (const Cls_QsDevicePlacement* child : p->Children()) stack.push_back(child);
  }
  return worst;
}
