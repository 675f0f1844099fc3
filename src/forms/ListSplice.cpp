/*
 * Finds the one run of rows that differs between two key lists, and packs a table id and record id
 * into one 64-bit key and back.
 */
#include "forms/ListSplice.h"

#include <algorithm>

#include "design/model/QsDevicePlacement.h"
#include "design/model/QsProject.h"
#include "objectstore/DbObject.h"

LTListSplice SpliceOf(const std::vector<std::uint64_t>& before,
                      const std::vector<std::uint64_t>& after) {
  LTListSplice splice;
  const std::size_t shorter = std::min(before.size(), after.size());
  while (splice.first < shorter && before[splice.first] == after[splice.first]) ++splice.first;
  // For example, before [1,2,3,4] and after [1,5,4] give first 1 and kept 1, so old rows [1,3) go
  // and new row [1,2) comes.
  std::size_t kept = 0;  // rows kept at the end
  // The bound stops the end run from overlapping the start run: [7,7] against [7] gives first 1,
  // kept 0.
  while (kept < shorter - splice.first &&
         before[before.size() - 1 - kept] == after[after.size() - 1 - kept]) {
    ++kept;
  }
  splice.oldEnd = before.size() - kept;
  splice.newEnd = after.size() - kept;
  return splice;
}

std::uint64_t RecordKeyOf(int tableId, int recordId) {
  // The cast through 32 bits keeps a negative id from filling the upper half with sign bits.
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(tableId)) << 32) |
         static_cast<std::uint32_t>(recordId);
}

std::uint64_t RecordKeyOf(const CTDbObject& object) {
  return RecordKeyOf(object.TableId(), object.RecordId());
}

Cls_QsDevicePlacement* FindPlacementOfKey(Cls_QsProject& project, std::uint64_t key) {
  const int tableId = static_cast<int>(key >> 32);
  // Reverses RecordKeyOf: the upper 32 bits give the table, the lower 32 bits the record.
  const int recordId = static_cast<int>(key & 0xFFFFFFFFu);
  return project.FindPlacement({tableId, recordId});
}
