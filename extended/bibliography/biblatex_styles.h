// biblatex's standard styles (numeric, alphabetic, authoryear and their
// kin), entry by entry as standard.bbx prints them with its English
// strings: the units of an entry ("Author. “Title”. In: Journal 12.3 (2019),
// pp. 45–67."), the names in full, at most three of them, the year after the
// authors in the author-year styles; their sort orders and alphabetic labels.
#pragma once

#include <string>
#include <string_view>

#include "input/bib_file.h"

// The fixed words of the entries in a language, as biblatex's .lbx files
// abbreviate them (English "Ed. by", Croatian "ur.").
struct BiblatexWords {
    const char* in;            // before a journal or book title: "In:", "" (Croatian leaves it out)
    const char* by_editor;     // "Ed. by"
    const char* editor;        // after an editor's name: "ed."
    const char* editors;       // "eds."
    const char* and_word;      // between the last two names
    bool serial_comma;         // "A, B, and C"
    const char* and_others;    // "et al."
    const char* page;          // "p."
    const char* pages;         // "pp."
    const char* phd_thesis;
    const char* ma_thesis;
    const char* tech_report;
    const char* edition;       // after its number: "2nd ed.", "2. izdanje"
    bool english_ordinals;     // "2nd" (else "2.")
    const char* volume;        // "Vol."
    const char* url_seen;      // "visited on"
    const char* months[12];    // as dates abbreviate them: "Jan.", "lipanj"
    bool year_period;          // a year is an ordinal: "2005." (Croatian, Serbian)
};
// The words of a language by babel's name ("english", "croatian", "serbian",
// "slovene"); English for any other.
const BiblatexWords& biblatex_words(std::string_view language);

// One entry (LaTeX source); author_year: the date follows the names
// ("Knuth, Donald E. (1984).") and is not repeated; inverted: the first
// name family first ("Knuth, Donald E."), as the styles that cite by name
// list them (the author-year and author-title styles).
std::string biblatex_style_entry(const BibRecord& r, bool author_year, const BiblatexWords& words = biblatex_words("english"),
                                 bool inverted = false);

// The title as the entry and \citetitle show it: quoted for the parts of
// a whole (articles, chapters, papers), theses, patents and unpublished
// works, else emphasized; "" when there is none.
std::string biblatex_shown_title(const BibRecord& r);

// The sort key of nty (names, title, year) or, when year_first, nyt; the
// names without their von part, case and accents ignored.
std::string biblatex_sort_key(const BibRecord& r, bool year_first);

// The alphabetic styles' label: "Knu84", "ZHK19", "Bee+05".
std::string biblatex_alpha_label(const BibRecord& r);

// The family names a citation gives: "Knuth", "Berg and Müller",
// "Zori{\'c}, Horvat, and Kovač", "Beethoven et al." (at most three).
std::string biblatex_cite_names(const BibRecord& r, const BiblatexWords& words = biblatex_words("english"));
