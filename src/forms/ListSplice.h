#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CTDbObject;
class Cls_QsDevicePlacement;
class Cls_QsProject;

// A view's rows keyed by the records they show, after a change: the rows before first and the
// rows from the ends on stay (same records, same order) and are only refreshed where their
// records changed; the rows between are replaced. A row removed, added or moved replaces only
// the rows between its old and new place, not the whole view.
struct LTListSplice {
  std::size_t first = 0;   // rows kept at the start
  std::size_t oldEnd = 0;  // old rows [first, oldEnd) go
  std::size_t newEnd = 0;  // new rows [first, newEnd) come in their place
};

LTListSplice SpliceOf(const std::vector<std::uint64_t>& before,
                      const std::vector<std::uint64_t>& after);

// The key of a record in such a view: its table and record id.
std::uint64_t RecordKeyOf(int tableId, int recordId);
std::uint64_t RecordKeyOf(const CTDbObject& object);
// The placement of such a key as the project now holds it; null when it holds none. Views keep
// keys, never the placements' objects, which a step of the history may replace.
Cls_QsDevicePlacement* FindPlacementOfKey(Cls_QsProject& project, std::uint64_t key);
