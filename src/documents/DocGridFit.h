#pragma once

#include <vector>

#include "documents/DocGrid.h"

// Fitting sized tables into the width of a page. A word processor cuts a table off at the paper's
// edge (or spreads it beyond), so a table wider than the text is written as several narrower
// ones instead.

// The sum of the grid's column widths (pixels).
int GridWidth(const CTDocGrid& grid);

// Narrows the widest column, when that is enough, so that the grid fits into the width; the
// column keeps at least minWidth and its texts wrap onto more lines. False (nothing changed) when
// narrowing that column cannot make the grid fit.
bool NarrowWidestColumn(CTDocGrid& grid, int width, int minWidth);

// The grid as tables of consecutive columns that each fit into the width: the first takes as
// many leading columns as fit, every further one repeats column 0 (the name of the row) followed
// by as many of the remaining columns as fit. A column that fits nowhere on its own still gets a
// table (with column 0). Rows, header rows, flags and row heights are kept, except that a further
// table leaves out a body row with nothing in its columns that has values in others (a totals row
// of the first table's columns); a grid that fits comes back whole.
std::vector<CTDocGrid> SplitGridColumns(const CTDocGrid& grid, int width);

// A grid of (key, value) pairs laid out side by side in column pairs (0-1, 2-3, ...) as one grid
// of two columns: the pairs of columns 0-1, then those of 2-3 below them, and so on; rows whose
// pair is empty are left out. Column widths are the widest of the merged columns.
CTDocGrid StackColumnPairs(const CTDocGrid& grid);
