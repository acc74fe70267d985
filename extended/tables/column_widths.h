// The widths of a table's columns: fixed ones as given, l/c/r ones as wide
// as their widest cell, X ones (and tabular*) filling the table's width.
#pragma once

#include <vector>

#include "extended/tables/column_spec.h"

constexpr int kAutoMinTwips = 360;  // the narrowest an l, c, r or X column gets, padding included

// What one cell asks of columns first..last (0-based, first <= last).
struct CellExtent {
    int first = 0;
    int last = 0;
    int twips = 0;  // its text's longest line (as the text writer measured it), without the padding
    int word = 0;   // its widest word: a one-column cell's column is never narrower
};

enum class TableFill {
    natural,  // tabular, array, longtable: no wider than the cells need, at most the width
    fill,     // tabular*: the l, c, r columns widened to the width
    squeeze,  // more columns than a page holds: natural, but within the width whatever the words
};

// The right edge of each column, twips from the table's left. A column's
// natural width is its widest one-column cell and the padding, at least
// kAutoMinTwips; a cell spanning columns widens them evenly by what they
// lack. Fixed widths stay; X columns share what the others leave of width.
// When the columns would pass width, the l, c and r ones shrink in
// proportion, none below kAutoMinTwips nor below its widest word and the
// padding (up to width): a table whose words do not fit runs past width,
// as LaTeX lets it run into the margin. With squeeze the columns keep within width,
// words or not.
std::vector<int> column_edges(const std::vector<ColumnSpec>& columns, const std::vector<CellExtent>& cells,
                              int width, TableFill fill);
