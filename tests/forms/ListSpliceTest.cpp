// The rows a view replaces after a change: only those between the unchanged start and end.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "forms/ListSplice.h"

namespace {

// SpliceOf finds the rows a view must replace: first is the length of the shared start, and oldEnd
// and newEnd mark where the shared end begins in before and after. In "moved down", 1 is shared at
// the start and 5 at the end, so first 1, oldEnd 4, newEnd 4, and rows 2, 3, 4 give way to 3, 4,
// 2. "a repeated key kept once" shows the shared end never overlaps the shared start.
TEST(ListSplice, ReplacesOnlyTheRowsBetweenTheUnchangedEnds) {
  struct Case {
    const char* name;
    std::vector<std::uint64_t> before, after;
    std::size_t first, oldEnd, newEnd;
  };
  const std::vector<Case> cases = {
      {"unchanged", {1, 2, 3}, {1, 2, 3}, 3, 3, 3},
      {"one removed", {1, 2, 3, 4}, {1, 3, 4}, 1, 2, 1},
      {"one added at the end", {1, 2}, {1, 2, 3}, 2, 2, 3},
      {"one added at the start", {2, 3}, {1, 2, 3}, 0, 0, 1},
      {"moved down", {1, 2, 3, 4, 5}, {1, 3, 4, 2, 5}, 1, 4, 4},
      {"a repeated key kept once", {1, 1}, {1}, 1, 2, 1},
      {"emptied", {1, 2}, {}, 0, 2, 0},
      {"filled", {}, {1, 2}, 0, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LTListSplice splice = SpliceOf(c.before, c.after);
    EXPECT_EQ(splice.first, c.first);
    EXPECT_EQ(splice.oldEnd, c.oldEnd);
    EXPECT_EQ(splice.newEnd, c.newEnd);
    // Splicing the new rows in reproduces the list after the change.
    std::vector<std::uint64_t> rows = c.before;
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(splice.first),
               rows.begin() + static_cast<std::ptrdiff_t>(splice.oldEnd));
    // The new rows are taken from first in after as well, since the shared start has the same
    // length in both lists; "unchanged" has first 3 and inserts nothing.
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(splice.first),
                c.after.begin() + static_cast<std::ptrdiff_t>(splice.first),
                c.after.begin() + static_cast<std::ptrdiff_t>(splice.newEnd));
    EXPECT_EQ(rows, c.after);
  }
}

}  // namespace
