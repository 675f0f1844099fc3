#include "documents/DocGridFit.h"

#include <algorithm>
#include <cstddef>

namespace {

int ColumnWidth(const CTDocGrid& grid, int column) {
  const auto index = static_cast<std::size_t>(column);
  return index < grid.colWidths.size() ? grid.colWidths[index] : 0;
}

// A grid of the rows of the source and the given columns of it.
CTDocGrid ColumnsOf(const CTDocGrid& source, const std::vector<int>& columns) {
  CTDocGrid grid = source;
  grid.Resize(source.Rows(), static_cast<int>(columns.size()));
  for (int r = 0; r < source.Rows(); ++r) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      grid.Cell(r, static_cast<int>(c)) = source.Cell(r, columns[c]);
    }
  }
  grid.colWidths.clear();
  for (int column : columns) grid.colWidths.push_back(ColumnWidth(source, column));
  grid.fixedCols = std::min(source.fixedCols, 1);
  return grid;
}

bool RowHasValues(const CTDocGrid& grid, int row) {
  for (int c = 1; c < grid.Cols(); ++c) {
    if (!grid.Cell(row, c).text.empty()) return true;
  }
  return false;
}

// A later part of a split grid without the body rows that have nothing in its columns but
// have values in the whole grid (a totals row of capacities in the part of air flows): the
// first part shows them, and a row of a name alone tells nothing.
CTDocGrid WithoutEmptyRows(const CTDocGrid& whole, const CTDocGrid& part) {
  std::vector<int> kept;
  for (int r = 0; r < part.Rows(); ++r) {
    if (r < part.fixedRows || RowHasValues(part, r) || !RowHasValues(whole, r)) kept.push_back(r);
  }
  if (static_cast<int>(kept.size()) == part.Rows()) return part;
  CTDocGrid result = part;
  result.Resize(static_cast<int>(kept.size()), part.Cols());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    for (int c = 0; c < part.Cols(); ++c) {
      result.Cell(static_cast<int>(i), c) = part.Cell(kept[i], c);
    }
    const auto from = static_cast<std::size_t>(kept[i]);
    result.rowHeights[i] = from < part.rowHeights.size() ? part.rowHeights[from] : 18;
  }
  return result;
}

}  // namespace

int GridWidth(const CTDocGrid& grid) {
  int width = 0;
  for (int c = 0; c < grid.Cols(); ++c) width += ColumnWidth(grid, c);
  return width;
}

bool NarrowWidestColumn(CTDocGrid& grid, int width, int minWidth) {
  const int excess = GridWidth(grid) - width;
  if (excess <= 0) return true;
  int widest = -1;
  for (int c = 0; c < grid.Cols(); ++c) {
    if (widest < 0 || ColumnWidth(grid, c) > ColumnWidth(grid, widest)) widest = c;
  }
  if (widest < 0 || ColumnWidth(grid, widest) - excess < minWidth) return false;
  grid.colWidths[static_cast<std::size_t>(widest)] -= excess;
  return true;
}

namespace {

// The column groups of a greedy split at the given width: each group as many columns after
// column 0 as fit (at least one).
std::vector<std::vector<int>> GreedyGroups(const CTDocGrid& grid, int width) {
  std::vector<std::vector<int>> groups;
  const int nameWidth = ColumnWidth(grid, 0);
  std::vector<int> columns{0};
  int used = nameWidth;
  for (int c = 1; c < grid.Cols(); ++c) {
    const int w = ColumnWidth(grid, c);
    if (used + w > width && columns.size() > 1) {
      groups.push_back(columns);
      columns = {0};
      used = nameWidth;
    }
    columns.push_back(c);
    used += w;
  }
  groups.push_back(columns);
  return groups;
}

}  // namespace

std::vector<CTDocGrid> SplitGridColumns(const CTDocGrid& grid, int width) {
  if (grid.Cols() <= 1 || GridWidth(grid) <= width) return {grid};
  // As few tables as the width allows, of widths as even as the columns allow: the narrowest
  // limit that needs no more tables than the page's width does.
  const std::size_t count = GreedyGroups(grid, width).size();
  const int nameWidth = ColumnWidth(grid, 0);
  const int even = nameWidth + (GridWidth(grid) - nameWidth) / static_cast<int>(count);
  std::vector<std::vector<int>> groups;
  for (int limit = std::min(even, width);; limit += 4) {
    groups = GreedyGroups(grid, std::min(limit, width));
    if (groups.size() <= count || limit >= width) break;
  }
  std::vector<CTDocGrid> parts;
  for (const std::vector<int>& columns : groups) {
    CTDocGrid part = ColumnsOf(grid, columns);
    if (!parts.empty()) part = WithoutEmptyRows(grid, part);
    parts.push_back(std::move(part));
  }
  return parts;
}

CTDocGrid StackColumnPairs(const CTDocGrid& grid) {
  CTDocGrid stacked = grid;
  const int pairs = grid.Cols() / 2;
  std::vector<std::pair<int, int>> cells;  // (row, first column of the pair)
  for (int p = 0; p < pairs; ++p) {
    for (int r = 0; r < grid.Rows(); ++r) {
      if (grid.Cell(r, 2 * p).text.empty() && grid.Cell(r, 2 * p + 1).text.empty()) continue;
      cells.emplace_back(r, 2 * p);
    }
  }
  stacked.Resize(0, 0);
  stacked.Resize(static_cast<int>(cells.size()), 2);
  stacked.rowHeights.clear();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const auto [r, c] = cells[i];
    stacked.Cell(static_cast<int>(i), 0) = grid.Cell(r, c);
    stacked.Cell(static_cast<int>(i), 1) = grid.Cell(r, c + 1);
    const auto row = static_cast<std::size_t>(r);
    stacked.rowHeights.push_back(row < grid.rowHeights.size() ? grid.rowHeights[row] : 18);
  }
  stacked.colWidths.assign(2, 0);
  for (int p = 0; p < pairs; ++p) {
    stacked.colWidths[0] = std::max(stacked.colWidths[0], ColumnWidth(grid, 2 * p));
    stacked.colWidths[1] = std::max(stacked.colWidths[1], ColumnWidth(grid, 2 * p + 1));
  }
  stacked.fixedRows = 0;
  stacked.fixedCols = 0;
  return stacked;
}
