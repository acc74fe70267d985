// The bibliography's keys and the text of citations: entries numbered in the
// order of \bibitem (thebibliography, or the .bbl file of a previous LaTeX
// run), citations resolved from them in pass 2.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rtf/text.h"

// One entry of the bibliography: what its citations show, each as the text
// writer made it in the body's font.
struct BibEntry {
    std::string key;         // the \bibitem key
    InlineRtf label;         // its number, or the \bibitem[label] as written
    bool own_label;          // label came from \bibitem[...]
    InlineRtf author;        // the short author text of textual citations ("Jones et al."); empty unknown
    InlineRtf year;          // its year, from natbib's author-year label ("1990a"); empty unknown
    InlineRtf title;         // its title for \citetitle; empty unknown
    InlineRtf full_author;   // natbib's long author list after the year of its label, for \citet*; empty none
};

// How a label's LaTeX becomes what citations show (the text writer's
// translation); without one the text as it stands.
using BibTranslate = std::function<InlineRtf(std::string_view latex)>;

// How citations are written: by number, or by author and year as natbib's
// author-year styles and biblatex's authoryear write them (set when the
// bibliography is built from the .bib databases in such a style).
enum class CiteForm { numbers, natbib_author_year, biblatex_author_year };
extern CiteForm cite_form;

// The titles of the keys' entries (empty when one is unknown), for \citetitle;
// what stands between them is measured in font, as in what follows.
InlineRtf cite_titles(std::string_view keys, const ShownFont& font = {});

// How one citation command writes its keys in an author-year form.
enum class CiteMode {
    parenthetical,   // \citep, \parencite: "(Knuth, 1984; Lamport, 1994)"
    textual,         // \citet, \textcite: "Knuth (1984)"
    bare,            // biblatex's \cite, natbib's \citealp: "Knuth 1984"
    author,          // \citeauthor: "Knuth"
    year,            // \citeyear: "1984"
};

// The author-year text of a citation; empty when a key lacks its author or
// year (the caller then writes numbers). The notes are pieces made for the
// place (empty: none).
// full_names: natbib's starred forms (\citet*), the whole author list where the label has it.
InlineRtf cite_author_year(std::string_view keys, const InlineRtf& prenote, const InlineRtf& postnote, CiteMode mode,
                           bool full_names = false, const ShownFont& font = {});

constexpr std::size_t kBibMax = 100000;          // entries a bibliography may hold

extern std::vector<BibEntry> bib_entries;        // the entries in their order
extern std::vector<std::string> bib_unknown_keys; // keys cited but found nowhere, each warned once

// What a bibliography from the .bib databases needs, gathered as the
// document is read (and kept from pass 1 for pass 2): the keys cited (and
// \nocite'd, "*" for all) in their first order, the databases named, the
// style.
extern std::vector<std::string> cited_keys;
extern std::vector<std::string> bib_databases;   // as \bibliography and \addbibresource name them
extern std::string bibtex_style_S;               // \bibliographystyle's name
extern std::string biblatex_style_S;             // biblatex's style= ("" without biblatex)
extern std::string biblatex_sorting_S;           // biblatex's sorting=
extern bool biblatex_fl;                         // biblatex is loaded
extern bool natbib_fl;                           // natbib is loaded
extern bool natbib_numbers_fl;                   // ... with its numbers (or super) option
// natbib's punctuation of author-year citations: its brackets and what
// stands between two citations ("(" ")" ";" by default; plainnat's "[" "]"
// ","), as its options, \setcitestyle, \bibpunct or the style set them.
struct NatbibPunct {
    std::string open = "(", close = ")", between = ";";
    bool fixed = false;   // an option or \setcitestyle chose them: the style does not
};
extern NatbibPunct natbib_punct;
// Applies natbib's punctuation options (round, square, curly, angle, semicolon, comma).
void natbib_punct_options(const std::vector<std::string>& options);
// The punctuation \bibliographystyle{style} brings where no option chose it.
void natbib_punct_for_style(std::string_view style);
constexpr std::size_t kCitedMax = 100000;
// Notes a cited key (each once).
void note_cited(std::string_view key);
// The entries again, in this order, with these own labels ("" numbered):
// a bibliography whose style pass 1 learnt only after it was written.
void bib_renumber(const std::vector<std::pair<std::string, std::string>>& keys_and_labels,
                  const BibTranslate& translate = {});

// Forgets every entry and warning: called before pass 1.
void reset_citations();

// Adds an entry (pass 1); a key already there keeps its first place. An own
// label (LaTeX) in natbib's author-year form ("Jones et al.(1990)Jones, ...")
// is not shown: the entry is numbered as the others are, its parts
// translated apart. Returns its number (1-based); 0 when the bibliography is
// full (kBibMax).
int bib_add(std::string_view key, std::string_view own_label, const BibTranslate& translate = {});

// One record of a biblatex .bbl file: its key and what its list entry shows.
struct BblRecord {
    std::string key;
    std::string text;        // LaTeX source: "Knuth, Lamport: Title. Journal, 1984."
    std::string author;      // LaTeX source: "Knuth", "Knuth, Lamport", "Knuth et al."
};

// Adds the entries of a .bbl file's text: thebibliography's \bibitem[..]{key}
// lines (BibTeX) or \entry{key}{type}{} records (biblatex), in their order.
// Returns how many were added.
int bib_add_bbl(std::string_view text, const BibTranslate& translate = {});

// The \entry records of a biblatex .bbl text, in their order: the family
// names of the authors (or editors), the title, the journal or book title
// and the year of each.
std::vector<BblRecord> bbl_records(std::string_view text);

// What key's entry is by, its year and its title, for an entry added without
// them (the bibliography from the .bib databases knows them): "Lamport [5]"
// for \textcite, \citeauthor, \citeyear and \citetitle of a numbered list.
void bib_preset(const std::string& key, InlineRtf author, InlineRtf year, InlineRtf title);

// Numbered citations sorted and runs of three or more joined ("[1–4]"), as
// biblatex's numeric-comp and natbib's sort&compress write them.
extern bool cite_compress_fl;
// Citations by name give the title, not the year (biblatex's authortitle).
extern bool cite_title_fl;

// The entry of key; nullptr when there is none.
const BibEntry* bib_find(std::string_view key);

// The text of a citation of keys (comma-separated, blanks around them
// ignored) with its notes, as inline text: "[1, 3]", "[2, str. 3]",
// "[see 1, p. 3]"; a key with no entry shows "?". The notes are pieces made
// for the place (empty: none), the punctuation measured in font. Each key without an entry is appended once to
// unknown (the caller warns). A textual citation (\citet, \textcite) puts
// each entry's author before its bracket where the entry has one:
// "Jones et al. [1], Knuth [2, p. 3]". With links each known entry's label
// is a link to its entry in the list (cite_bookmark).
InlineRtf cite_text(std::string_view keys, const InlineRtf& prenote, const InlineRtf& postnote,
                    std::vector<std::string>& unknown, bool textual = false, bool links = false,
                    const ShownFont& font = {});
// What a numbered citation of keys holds between its brackets ("see 1, p. 3"),
// as cite_text writes it: one key's part of a citation of many (\cites).
InlineRtf cite_label_text(std::string_view keys, const InlineRtf& prenote, const InlineRtf& postnote,
                          std::vector<std::string>& unknown, bool links, const ShownFont& font = {});
// The bookmark of the bibliography's entry of key.
std::string cite_bookmark(std::string_view key);

// Splits a comma-separated key list: blanks around each key dropped, empty keys skipped.
std::vector<std::string> split_keys(std::string_view keys);
