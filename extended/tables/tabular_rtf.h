// Tabular environments as RTF tables that readers edit as tables.
#pragma once

#include <string>
#include <string_view>

#include "extended/tables/cell_text.h"

// env is "tabular", "tabular*", "tabularx", "longtable" or "array"; source is
// everything between "\begin{env}" and its matching "\end{env}", the
// environment's own arguments ("{|l|c|}", "{\textwidth}{lX}", "[t]{ll}") at
// its front. Returns the rows ("\trowd ... \cell ... \row"), a row for each
// "\\", a cell for each "&", followed by "\pard"; centred when centred is set.
// Nothing when hooks.layout is off (the cells translated all the same).
std::string tabular_rtf(std::string_view env, std::string_view source, bool centred,
                        const CellHooks& hooks);
