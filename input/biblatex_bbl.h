// The .bbl file biber writes for biblatex: one \entry{key}{type}{} record per
// entry, in the bibliography's order, with its \field, \list, \name and
// \verb data. Read back into records of .bib fields, so that they are
// written as the style writes the same entries from the .bib.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "input/bib_file.h"

// A record and what biber worked out for it: the alphabetic label with
// its extra letter ("Knu84a"), the extra letter of the year ("1984a").
struct BiblatexRecord {
    BibRecord record;   // fields as the .bib has them: author "Knuth, Donald E.", month "May", pages "97--111"
    std::string label_alpha;
    std::string extra_year;
};

// The records of a .bbl text, at most kBibEntriesMax, values bounded by kBibValueMax.
std::vector<BiblatexRecord> parse_biblatex_bbl(std::string_view text);
