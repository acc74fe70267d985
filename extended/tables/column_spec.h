// The column specification of a tabular ("|l|c|p{2cm}|", "@{}*{3}{c}X").
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class CellAlign { left, centre, right };
enum class CellVAlign { top, centre, bottom };

struct ColumnSpec {
    CellAlign align = CellAlign::left;
    CellVAlign valign = CellVAlign::top;
    int width = 0;        // twips of a p, m, b or w column, padding included; 0 for the others
    bool stretch = false; // an X column: shares what the others leave of the table's width
    int rules_left = 0;   // "|" before the first column (1 single, 2 or more double)
    int rules_right = 0;  // "|" after this column, before the next
    std::string before;   // >{...} and <{...} material kept for the cell text:
    std::string after;    // only "$" and font switches
    std::string shade_model, shade_spec;   // >{\columncolor[model]{spec}}: the cells' background
};

constexpr int kColumnsMax = 100;  // columns of one table; more are cut off
constexpr int kCellPaddingTwips = 216;  // \trgaph on both sides of a cell

// The columns of spec, at most kColumnsMax; *{n}{...} is expanded, @{} and
// !{} dropped, anything unknown read as a left column or skipped.
std::vector<ColumnSpec> parse_column_spec(std::string_view spec);
