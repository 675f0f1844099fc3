#pragma once

#include <vector>

#include "objectstore/RecordRef.h"

// What one user action, undo or redo changed in the project, for the views that show only what
// changed: the top-level placements (systems, and units connected nowhere) whose subtrees
// changed, as records, since an undo may have replaced or removed their objects. A placement
// hangs below exactly one of them, so a view refreshes the rows and nodes below those and
// leaves the others as they stand.
struct LTDesignChange {
  // Anything may have changed (a project read or built, the refrigerant, a change the history
  // could not follow): the views fill themselves anew.
  bool everything = true;
  // The project's identification fields may have changed.
  bool projectRecord = false;
  // The rooms, the rooms units serve or the safety standards may have changed.
  bool rooms = false;
  // The floors or the layout on them may have changed.
  bool layout = false;
  std::vector<LTRecordRef> tops;

  bool Touches(const LTRecordRef& top) const {
    if (everything) return true;
    for (const LTRecordRef& t : tops) {
      if (t == top) return true;
    }
    return false;
  }
};
