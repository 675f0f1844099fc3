// Fitting sized tables into a page's width: narrowing a text column, splitting wide tables into
// groups of columns that repeat the first, and stacking side-by-side pairs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/DocGridFit.h"

namespace {

// One header row and one body row; cell texts name their column.
CTDocGrid Grid(const std::vector<int>& widths) {
  CTDocGrid grid(2, static_cast<int>(widths.size()));
  grid.fixedRows = 1;
  grid.fixedCols = 1;
  for (int c = 0; c < grid.Cols(); ++c) {
    grid.Set(0, c, "h" + std::to_string(c));
    grid.Set(1, c, "v" + std::to_string(c), kCellRightValue);
  }
  grid.colWidths = widths;
  return grid;
}

std::vector<std::string> Header(const CTDocGrid& grid) {
  std::vector<std::string> texts;
  for (int c = 0; c < grid.Cols(); ++c) texts.push_back(grid.Cell(0, c).text);
  return texts;
}

TEST(DocGridFit, NarrowsTheWidestColumnOnlyWhenThatIsEnough) {
  CTDocGrid fits = Grid({60, 40, 300});
  EXPECT_TRUE(NarrowWidestColumn(fits, 400, 160));
  EXPECT_EQ(fits.colWidths, (std::vector<int>{60, 40, 300}));
  EXPECT_TRUE(NarrowWidestColumn(fits, 300, 160));
  EXPECT_EQ(fits.colWidths, (std::vector<int>{60, 40, 200}));
  // 140 pixels too wide: the widest would keep 60, less than its minimum.
  CTDocGrid wide = Grid({100, 100, 200});
  EXPECT_FALSE(NarrowWidestColumn(wide, 260, 160));
  EXPECT_EQ(wide.colWidths, (std::vector<int>{100, 100, 200}));
}

TEST(DocGridFit, SplitsIntoEvenGroupsThatRepeatTheFirstColumn) {
  // 100 + 6 × 90 = 640 into 400: two tables are needed, of three value columns each.
  const CTDocGrid grid = Grid({100, 90, 90, 90, 90, 90, 90});
  const std::vector<CTDocGrid> parts = SplitGridColumns(grid, 400);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(Header(parts[0]), (std::vector<std::string>{"h0", "h1", "h2", "h3"}));
  EXPECT_EQ(Header(parts[1]), (std::vector<std::string>{"h0", "h4", "h5", "h6"}));
  for (const CTDocGrid& part : parts) {
    EXPECT_LE(GridWidth(part), 400);
    EXPECT_EQ(part.fixedRows, 1);
    EXPECT_EQ(part.fixedCols, 1);
    EXPECT_EQ(part.Cell(1, 1).flags, kCellRightValue);
    EXPECT_EQ(part.rowHeights, grid.rowHeights);
  }
  // A grid that fits, and a column wider than the page, which still gets a table of its own.
  EXPECT_EQ(SplitGridColumns(grid, 640).size(), 1u);
  const std::vector<CTDocGrid> huge = SplitGridColumns(Grid({100, 500, 90}), 400);
  ASSERT_EQ(huge.size(), 2u);
  EXPECT_EQ(Header(huge[0]), (std::vector<std::string>{"h0", "h1"}));
  EXPECT_EQ(Header(huge[1]), (std::vector<std::string>{"h0", "h2"}));
}

// A totals row with values only in the first part's columns is left out of the later part; a
// row with nothing anywhere (a unit without values) stays in every part.
TEST(DocGridFit, ALaterPartLeavesOutARowThatIsEmptyThereButNotElsewhere) {
  CTDocGrid grid = Grid({100, 90, 90, 90, 90, 90, 90});
  grid.Resize(4, grid.Cols());
  grid.Set(2, 0, "blank");
  grid.Set(3, 0, "total");
  grid.Set(3, 1, "42");
  const std::vector<CTDocGrid> parts = SplitGridColumns(grid, 400);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].Rows(), 4);
  ASSERT_EQ(parts[1].Rows(), 3);
  EXPECT_EQ(parts[1].Cell(1, 0).text, "v0");
  EXPECT_EQ(parts[1].Cell(2, 0).text, "blank");
  EXPECT_EQ(parts[1].rowHeights.size(), 3u);
}

TEST(DocGridFit, StacksPairsOneBelowTheOther) {
  CTDocGrid grid(3, 4);
  grid.Set(0, 0, "A");
  grid.Set(0, 1, "first");
  grid.Set(1, 0, "B");
  grid.Set(1, 1, "second");
  grid.Set(2, 1, "continued");  // an explanation's second line without abbreviation
  grid.Set(0, 2, "C");
  grid.Set(0, 3, "third");
  grid.colWidths = {40, 200, 60, 150};
  const CTDocGrid stacked = StackColumnPairs(grid);
  ASSERT_EQ(stacked.Rows(), 4);
  ASSERT_EQ(stacked.Cols(), 2);
  const char* expected[][2] = {{"A", "first"}, {"B", "second"}, {"", "continued"}, {"C", "third"}};
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(stacked.Cell(r, 0).text, expected[r][0]);
    EXPECT_EQ(stacked.Cell(r, 1).text, expected[r][1]);
  }
  EXPECT_EQ(stacked.colWidths, (std::vector<int>{60, 200}));
  EXPECT_EQ(stacked.rowHeights.size(), 4u);
}

}  // namespace
