// The text of one table cell as inline RTF.
#pragma once

#include <string>
#include <string_view>

#include "extended/tables/tabular_rtf.h"

// latex translated through hooks.text, with the line breaks a cell can hold
// written as "\line": "\\" inside \makecell, \shortstack, \parbox, \multirow
// or a group, \newline, and the rows of a nested tabular (its cells joined by
// blanks). The result is safe inside a cell: see cell_safe_rtf.
std::string cell_rtf(std::string_view latex, const CellHooks& hooks);

// rtf with its groups balanced (a stray "}" dropped, missing ones added) and
// the control words that would end the cell or the table (\pard, \cell,
// \row, \trowd, \intbl, \sect, ...) and \bin removed, as are a trailing backslash,
// "\'" without two hex digits, "\*" before no control word and control words
// longer than 32 letters or with more than 10 digits.
std::string cell_safe_rtf(std::string_view rtf);
