// The table environment (number, label, caption) and the tabular grid.
#pragma once

#include <string>

#include "runtime/fixed_str.h"

extern int Tablefl_int;      // a table environment is open
extern FixedStr Tab_S;       // Table_int as text
extern FixedStr caption_S;   // translated caption of the current table
extern FixedStr argu_S;      // key of a table label

// A line opens a table: its number is set and the table is open.
void table_open(int star);
// "\end{table}": the table closes and its caption line is written.
void table_close();
// A "\label" line inside a table records the table's label.
void table_label(const std::string& line);
// A "\caption" line inside a table becomes the table's caption.
void table_caption(const std::string& line);

// Reads and writes the rows of a tabular up to "\end{tabular}".
void tabular_environment();
// One row: a final "\\" becomes "\par", "&" a tab, "\&" a blank and "&".
void tablix(std::string& row);
