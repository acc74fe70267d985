// The bibliography from the document's .bib databases, as BibTeX's and
// biblatex's styles write it: the cited entries (all with \nocite{*}) in
// the style's order, each as the style prints it, given to the translator
// as a thebibliography environment of LaTeX source.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "input/bib_file.h"

enum class BibFamily {
    plain,       // plain, unsrt, alpha, and natbib's plainnat, unsrtnat (full names)
    abbrv,       // abbrv, abbrvnat: initials
    ieee,        // ieeetr, IEEEtran: initials, quoted titles, vol./no./pp.
    biblatex,    // biblatex's standard styles
};

struct BibStyle {
    BibFamily family = BibFamily::plain;
    bool cited_order = false;   // unsrt, ieeetr, IEEEtran, biblatex sorting=none
    bool alpha_labels = false;  // alpha, biblatex alphabetic: [Knu84]
    bool author_year = false;   // natbib author-year, apalike, biblatex authoryear: cited as numbers here
    bool known = true;          // false: the nearest standard style stands in
};

// The style of \bibliographystyle's name, or of biblatex's style= and sorting=.
BibStyle bibtex_style(std::string_view name);
BibStyle biblatex_style(std::string_view style, std::string_view sorting);

// The records the bibliography lists: the cited keys (in their citation
// order; "*" among them: every record) in the style's order, each with its
// label ("" where the style numbers them).
struct ListedRecord {
    const BibRecord* record;
    std::string label;
};
std::vector<ListedRecord> bibliography_order(const std::vector<BibRecord>& records,
                                             const std::vector<std::string>& cited, const BibStyle& style);

// Their thebibliography source.
std::string bibliography_source(const std::vector<BibRecord>& records, const std::vector<std::string>& cited,
                                const BibStyle& style);

// The authors as author-year citations name them: "Knuth", "Knuth and
// Lamport", "Knuth et~al." (LaTeX source).
std::string short_authors(const BibRecord& r);

// One record as the style prints it (LaTeX source), and its alpha label.
std::string entry_text(const BibRecord& r, const BibStyle& style);
std::string alpha_label(const BibRecord& r);
