// The bibliography from the document's .bib databases, as BibTeX's and
// biblatex's styles write it: the cited entries (all with \nocite{*}) in
// the style's order, each as the style prints it, given to the translator
// as a thebibliography environment of LaTeX source.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "input/bib_file.h"
#include "input/biblatex_bbl.h"

enum class BibFamily {
    plain,       // plain, unsrt, alpha, abbrv: as plain.bst writes the entries
    natbib,      // natbib's plainnat, unsrtnat, abbrvnat: plain's with links
    apalike,     // apalike: authors last name first, the year after them, labels "Knuth, 1984"
    ieeetr,      // ieeetr as ieeetr.bst writes the entries (and IEEEtran where BibTeX is not there)
    biblatex,    // biblatex's standard styles
};

struct BibStyle {
    BibFamily family = BibFamily::plain;
    bool initials = false;      // abbrv, abbrvnat: first names as initials
    bool short_months = false;  // abbrv, abbrvnat, ieeetr: "Sept." for sep
    bool cited_order = false;   // unsrt, ieeetr, IEEEtran, biblatex sorting=none
    bool alpha_labels = false;  // alpha, biblatex alphabetic: [Knu84]
    bool author_year = false;   // natbib author-year, apalike, biblatex authoryear and authortitle: cited by name
    bool author_title = false;  // biblatex authortitle: cited by name and title, the date at the entry's end
    bool known = true;          // false: the nearest standard style stands in
    bool exact = false;         // written as the style file writes it (else BibTeX itself is asked first)
    std::string language = "english";   // babel's name of the document's language: biblatex's fixed words
};

// The style of \bibliographystyle's name, or of biblatex's style= and sorting=.
BibStyle bibtex_style(std::string_view name);
BibStyle biblatex_style(std::string_view style, std::string_view sorting);

// The records the bibliography lists: the cited keys (in their citation
// order; "*" among them: every record), and an entry that two or more of
// them name as their crossref, as BibTeX adds it, in the style's order, each
// with its label ("" where the style numbers them).
struct ListedRecord {
    const BibRecord* record;
    std::string label;
    std::string parent;   // the key of its crossref when that entry is listed too
    std::string extra;    // the letter after the year of entries of one author and year ("1984a")
};
std::vector<ListedRecord> bibliography_order(const std::vector<BibRecord>& records,
                                             const std::vector<std::string>& cited, const BibStyle& style);

// Their thebibliography source, from the records or from their order made.
std::string bibliography_source(const std::vector<BibRecord>& records, const std::vector<std::string>& cited,
                                const BibStyle& style);
std::string bibliography_source(const std::vector<ListedRecord>& listed, const BibStyle& style);

// The thebibliography source of the records of biber's .bbl, in their
// order, each as the biblatex style prints it (labels as biber made them).
std::string biblatex_bbl_source(const std::vector<BiblatexRecord>& records, const BibStyle& style);

// The authors as author-year citations name them: "Knuth", "Knuth and
// Lamport", "Knuth et~al." (LaTeX source).
std::string short_authors(const BibRecord& r);

// One record as the style prints it (LaTeX source), and its alpha label.
// listed_parent: as ListedRecord's parent.
std::string entry_text(const BibRecord& r, const BibStyle& style, const std::string& listed_parent = {});
std::string alpha_label(const BibRecord& r);
// apalike's label: "Zori{\'c} et~al., 2019".
std::string apalike_label(const BibRecord& r);
// natbib's label of the author-year styles: "Zori{\'c} et~al.(2019)Zori{\'c}, Horvat, and Kova\v{c}".
std::string natbib_label(const BibRecord& r);
