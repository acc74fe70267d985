// The state of the structure handlers, reset for each file and each pass.

#include "extended/structure/structure.h"

#include "extended/bibliography/citations.h"
#include "extended/engine/list_plan.h"
#include "extended/structure/fixed_names.h"
#include "extended/structure/theorems.h"
#include "rtf/list.h"

std::vector<ContentsSource> contents_headings;   // numbered headings, in their order
std::vector<ContentsSource> contents_figures;    // captions of figures
std::vector<ContentsSource> contents_tables;     // captions of tables
std::vector<ContentsSource> contents_algorithms; // captions of algorithms
std::size_t contents_titles_kept = 0;
std::vector<std::string> contents_titles_rtf;
std::vector<std::string> footnotetext_sources;   // \footnotetext texts of pass 1, in their order
int footnotemarks_int = 0;                       // \footnotemark (no number given) met in this pass
int footnotetexts_int = 0;                       // \footnotetext met in this pass
int citations_int = 0;                           // citations met in this pass
std::string title_S;                             // \title's source
std::string author_S;                            // \author's source
std::string date_S;                              // \date's source
int title_page_option_int = 0;
int title_page_fl_int = 0;
int date_given_fl_int = 0;                       // \date was given (else \maketitle writes \today)

int contents_requests_int = 0;                   // \tableofcontents and the lists met in pass 1
int contents_lists_int = 0;
int hyperlinks_fl_int = 0;
int headings_met_int = 0;
int figures_met_int = 0;
int tables_met_int = 0;
int algorithms_met_int = 0;
int bbl_read_fl_int = 0;                         // the .bbl file was read in this pass
int bbl_head_fl_int = 0;                         // the .bbl's text before its first \bibitem is being read
std::string bib_heading_S;                       // \printbibliography[title=..]'s heading for the next list ("" its own)
int bib_heading_none_fl_int = 0;                 // \printbibliography[heading=none]: the next list has no heading
int generating_fl_int = 0;                       // a title block or table is being written: inside, none is written again
int pairing_fl_int = 0;                          // a \footnotemark's note is being written: marks inside it stay marks
std::size_t contents_entries_left = kContentsEntriesMax;   // entries the lists of contents may still write in this pass
int contents_cut_fl_int = 0;                     // a list was cut short in this pass (warned once)
std::size_t contents_bytes_left = kContentsBytesBase;   // bytes the lists of contents may still write in this pass

void set_contents_bytes_budget(std::size_t document_bytes) {
    const std::size_t per = document_bytes > (std::size_t{1} << 40) ? std::size_t{1} << 44
                                                                    : document_bytes * kContentsBytesPerByte;
    contents_bytes_left = kContentsBytesBase + per;
}

namespace {

void reset_pass_counts() {
    generating_fl_int = 0;
    pairing_fl_int = 0;
    footnotemarks_int = 0;
    footnotetexts_int = 0;
    citations_int = 0;
    bbl_read_fl_int = 0;
    bbl_head_fl_int = 0;
    bib_heading_S.clear();
    bib_heading_none_fl_int = 0;
    contents_entries_left = kContentsEntriesMax;
    contents_cut_fl_int = 0;
    headings_met_int = figures_met_int = tables_met_int = algorithms_met_int = 0;
    hyperlinks_fl_int = 0;
    title_page_option_int = 0;
}

}  // namespace

void reset_structure_x() {
    reset_list_plan();
    reset_theorems();
    reset_citations();
    contents_headings.clear();
    contents_figures.clear();
    contents_tables.clear();
    contents_algorithms.clear();
    contents_titles_kept = 0;
    contents_titles_rtf.clear();
    footnotetext_sources.clear();
    title_S.clear();
    author_S.clear();
    date_S.clear();
    date_given_fl_int = 0;
    title_page_fl_int = 0;
    contents_requests_int = 0;
    contents_lists_int = 0;
    reset_pass_counts();
}

void structure_pass_start_x(int pass) {
    if (pass > 1) rewind_list_plan();
    rewind_theorem_counters();
    reset_pass_counts();
    reset_caption_style();
}

bool structure_needs_second_pass_x() {
    // A title page is known once pass 1 has met it: the document's start, which
    // pass 2 writes, leaves its page without a number.
    return !list_specs.empty() || citations_int > 0 || contents_requests_int > 0 || footnotemarks_int > 0 ||
           title_page_fl_int ||
           !bib_entries.empty();
}

void write_structure_header_x(std::string& out, const std::function<void(std::string&)>& spill) {
    write_list_table(out, list_specs, list_styles, spill);
}
