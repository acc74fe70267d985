// Tabular environments as RTF tables that readers edit as tables.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// What the table writer asks of the text translator around it.
struct CellHooks {
    // A cell's LaTeX translated to inline RTF (no paragraph marks).
    std::function<std::string(std::string_view)> text;
    // A longtable's \caption as inline RTF, its number in front unless
    // starred; latex is the caption's text with what follows it in its row
    // (a \label). Without it the caption row holds the text alone.
    std::function<std::string(std::string_view latex, bool numbered)> caption;
    // A warning about the table (may be empty: no warnings).
    std::function<void(const std::string&)> warn;
};

// env is "tabular", "tabular*", "tabularx", "longtable" or "array"; source is
// everything between "\begin{env}" and its matching "\end{env}", the
// environment's own arguments ("{|l|c|}", "{\textwidth}{lX}", "[t]{ll}") at
// its front. Returns the rows ("\trowd ... \cell ... \row"), a row for each
// "\\", a cell for each "&", followed by "\pard"; centred when centred is set.
std::string tabular_rtf(std::string_view env, std::string_view source, bool centred,
                        const CellHooks& hooks);
