// biblatex's standard styles (numeric, alphabetic, authoryear and their
// kin), entry by entry as standard.bbx prints them with its English
// strings: the units of an entry ("Author. “Title”. In: Journal 12.3 (2019),
// pp. 45–67."), the names in full, at most three of them, the year after the
// authors in the author-year styles; their sort orders and alphabetic labels.
#pragma once

#include <string>

#include "input/bib_file.h"

// One entry (LaTeX source); author_year: the date follows the names
// ("Knuth, Donald E. (1984).") and is not repeated.
std::string biblatex_style_entry(const BibRecord& r, bool author_year);

// The sort key of nty (names, title, year) or, when year_first, nyt; the
// names without their von part, case and accents ignored.
std::string biblatex_sort_key(const BibRecord& r, bool year_first);

// The alphabetic styles' label: "Knu84", "ZHK19", "Bee+05".
std::string biblatex_alpha_label(const BibRecord& r);

// The family names a citation gives: "Knuth", "Berg and Müller",
// "Zori{\'c}, Horvat, and Kovač", "Beethoven et al." (at most three).
std::string biblatex_cite_names(const BibRecord& r);
