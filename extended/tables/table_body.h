// The body of a tabular split into rows, cells and the rules between rows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "extended/tables/column_spec.h"

// A horizontal rule over columns first..last (0-based; last may pass the
// table's end: \hline is 0..kColumnsMax).
struct Rule {
    int first;
    int last;
    bool heavy;  // \toprule, \bottomrule and the like
};

struct BodyCell {
    std::string text;                // the cell's LaTeX, blanks trimmed, \multicolumn unwrapped
    int span = 1;                    // columns taken (\multicolumn)
    std::optional<ColumnSpec> spec;  // the \multicolumn's own column
};

// Which part of a longtable a row belongs to (\endfirsthead and so on).
enum class RowPart { body, firsthead, head, foot, lastfoot };

struct BodyRow {
    std::vector<BodyCell> cells;  // at least one, except in a rules-only row
    std::vector<Rule> above;      // rules between the previous row and this one
    std::vector<Rule> below;      // rules after this one at the end of the table or its part
    RowPart part = RowPart::body;
    bool caption = false;         // a longtable "\caption{...}\\": cells[0].text is the caption
    bool caption_star = false;    // ... written \caption*: no number
    bool rules_only = false;      // a longtable part made of rules alone: no cells, its rules in above
    std::string shade_model, shade_spec;   // \rowcolor[model]{spec} at the row's start
};

// Rows of body: one per "\\" (and a last one without it when it holds text),
// cells split at "&" outside groups and nested environments.
std::vector<BodyRow> split_table_body(std::string_view body);
