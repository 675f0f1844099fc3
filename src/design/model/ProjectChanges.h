#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "objectstore/RecordRef.h"

class CTBaseFactory;
class CTValueList;

// A record's stored values in one state of the project database (before or after a step), or
// null when the record does not exist in that state.
using LTStoredVersion = std::function<const CTValueList*(int tableId, int recordId)>;

// What a change of stored project records touched, as far as the checks and the views care:
// the top-level placements (systems, and placements connected nowhere) whose subtree holds a
// changed record before or after the change. A system's check reads only its own subtree, its
// piping nodes and its placements' options, so a system not named here checks as before.
struct LTTouchedPlacements {
  // Something beyond single systems changed (the refrigerant, a tree that cannot be walked, a
  // record of an unknown kind): the whole project must be read and checked anew.
  bool everything = false;
  // The project's own record changed in what it shows (name, reference, client, address).
  bool projectRecord = false;
  // Rooms, the rooms units serve or the safety standards changed. No system's check reads
  // them: the room check after every recalculation evaluates every room anyway.
  bool rooms = false;
  // The floors, their plans or what is laid out on them changed. No check reads them; lengths
  // measured on them change the piping nodes, which count for their systems.
  bool layout = false;
  std::vector<LTRecordRef> tops;  // each once, in the order first met
};

// Sorts the changed records out: placements and the piping nodes and used options that belong
// to them count for the top-level placement above them, in either state; central-control records
// count for nothing the checks read.
LTTouchedPlacements FindTouchedPlacements(const std::vector<std::pair<int, int>>& records,
                                          const CTBaseFactory& factory,
                                          const LTStoredVersion& before,
                                          const LTStoredVersion& after);
