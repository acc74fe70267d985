// The structure of a document in the extended mode: lists, links,
// cross-references, theorem-like environments, citations and the
// bibliography, the title block and the tables of contents. Pass 1 gathers
// (the list plan, labels, bibliography entries, headings and captions),
// pass 2 writes what they give.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "extended/engine/list_plan.h"
#include "rtf/contents.h"

class Translator;
struct Command;

// An entry of the table of contents or of a list of figures or tables,
// gathered in pass 1 as LaTeX source.
struct ContentsSource {
    int level;               // 0 the top entries
    std::string number;      // "2.1"; "" unnumbered
    std::string title;       // the (short) title's LaTeX source
    std::optional<std::string> title_rtf;   // the title as pass 2 first wrote it, for the lists after
};

extern std::vector<ContentsSource> contents_headings;   // numbered headings, in their order
extern std::vector<ContentsSource> contents_figures;    // captions of figures
extern std::vector<ContentsSource> contents_tables;     // captions of tables
extern std::vector<std::string> footnotetext_sources;   // \footnotetext texts of pass 1, in their order
extern int footnotemarks_int;                           // \footnotemark (no number given) met in this pass
extern int footnotetexts_int;                           // \footnotetext met in this pass
extern int citations_int;                               // citations met in this pass
extern std::string title_S;                             // \title's source
extern std::string author_S;                            // \author's source
extern std::string date_S;                              // \date's source
extern int date_given_fl_int;                           // \date was given (else \maketitle writes \today)
extern int contents_requests_int;                       // \tableofcontents and the lists met in pass 1
extern int bbl_read_fl_int;                             // the .bbl file was read in this pass
extern int generating_fl_int;                           // a title block or table is being written: inside, none is written again
extern int pairing_fl_int;                              // a \footnotemark's note is being written: marks inside it stay marks
// Entries all the tables of contents and lists of figures and tables of a
// pass write together: a document that asks for its contents again and
// again gets an output that grows with the document, not with its square.
constexpr std::size_t kContentsEntriesMax = 100000;
extern std::size_t contents_entries_left;               // entries the lists may still write in this pass
extern int contents_cut_fl_int;                         // a list was cut short in this pass (warned once)

// Everything forgotten: a new file (before pass 1).
void reset_structure_x();
// The start of a pass: the list plan and theorem counters replayed, what
// each pass counts again set to zero.
void structure_pass_start_x(int pass);
// True when the document needs pass 2 for its structure (lists, citations,
// tables of contents, footnote marks paired with their texts).
bool structure_needs_second_pass_x();
// What goes after the preamble: the list table.
void write_structure_header_x(std::string& out);

// An unnumbered heading of a generated part ("Literatura", "Contents"):
// at the top outline level, as large as the class's top headings.
void write_generated_heading_x(Translator& t, std::string_view command, const char* text);
// \setcounter of enumi .. enumiv: the enumerate counts on from the value.
void set_list_counter_x(const std::string& name, const std::string& value);
// A list environment begins: the option is its optional argument.
void begin_list_x(Translator& t, std::string_view name, ListKind kind);
// A theorem-like environment (declared with \newtheorem) or proof begins;
// false when name is neither.
bool begin_theorem_x(Translator& t, std::string_view name);
// A numbered heading is met (pass 1 records it for the table of contents):
// level as extended/structure/counters.h's Level, outline its reader level, the
// heading's argument next in the input (left there), short_title its
// optional argument.
void note_heading_x(Translator& t, int level, int outline, const std::string& number,
                    const std::string& short_title);
// A caption is met: kind "figure" or "table", the caption's argument next in
// the input (left there).
void note_caption_x(Translator& t, const std::string& kind, const std::string& number,
                    const std::string& short_title);

// Rows of Kind::handler.
void h_bibliography_x(Translator& t, const Command& c);   // \bibliography, \printbibliography
void h_citation(Translator& t, const Command& c);             // \cite \citep \citet \parencite \textcite ...
void h_multicite(Translator& t, const Command& c);            // \cites \parencites \textcites \footcites ...
void h_bibliography_data(Translator& t, const Command& c);    // \bibliographystyle \nocite \addbibresource
// Pass 2 begins: a list built from the databases before the document named
// its style is numbered as the style orders it.
void bibliography_next_pass();
// Forgets the style the databases were written in (a new file).
void reset_bibliography_x();
void h_contents(Translator& t, const Command& c);         // \tableofcontents \listoffigures \listoftables
void h_footnote(Translator& t, const Command& c);
void h_footnotemark(Translator& t, const Command& c);
void h_footnotetext(Translator& t, const Command& c);
void h_href(Translator& t, const Command& c);
void h_hyperlink(Translator& t, const Command& c);        // \hyperlink{name}{text}
void h_hypertarget(Translator& t, const Command& c);      // \hypertarget{name}{text}
void h_list_item(Translator& t, const Command& c);        // \item, \bibitem
void h_maketitle(Translator& t, const Command& c);
void h_newtheorem(Translator& t, const Command& c);
void h_declaretheorem(Translator& t, const Command& c);   // thmtools
void h_newtcbtheorem(Translator& t, const Command& c);    // tcolorbox
void h_theoremstyle(Translator& t, const Command& c);
void h_title_part(Translator& t, const Command& c);       // \title \author \date
void h_url(Translator& t, const Command& c);
void h_xref(Translator& t, const Command& c);             // \ref \pageref \eqref \autoref \cref \Cref ...
