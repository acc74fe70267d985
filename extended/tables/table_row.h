// The one writer of an RTF table row.
#pragma once

#include <string>
#include <vector>

#include "extended/tables/column_spec.h"

// How a cell edge is drawn.
enum class Border { none, single, heavy, double_line };

struct RowCell {
    int right = 0;  // the cell's right edge, twips from the row's left (\cellx adds the row's left)
    CellAlign align = CellAlign::left;
    CellVAlign valign = CellVAlign::top;
    Border top = Border::none, bottom = Border::none, left = Border::none, right_edge = Border::none;
    std::string rtf;  // the cell's inline RTF, groups balanced
    int shade = 0;    // the colour table's index of its background; 0 none
};

struct RowFormat {
    bool centred = false;  // \trqc
    int left = 0;          // \trleft: twips from the margin to the row's left edge
    bool header = false;   // \trhdr: repeated at the top of each page
};

// Appends "\trowd ... \cellx ... \pard\intbl ... \cell ... \row" to out; cells
// must be in order of their right edges.
void write_table_row(std::string& out, const RowFormat& format, const std::vector<RowCell>& cells);
