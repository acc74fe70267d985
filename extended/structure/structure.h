// The structure of a document in the extended mode, this room's overview:
// headings and their numbers (counters), labels and references, lists,
// theorem-like environments, notes, links, citations and the bibliography,
// the title block and the tables of contents, one unit each. Pass 1 gathers
// (the list plan, labels, bibliography entries, headings and captions), pass
// 2 writes what they give. This header holds what the units share: the
// sources of the contents lists, the title's parts, the counts of a pass,
// and the start and end of a pass for all of them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <climits>
#include <cstdint>
#include <string_view>
#include <vector>


// An entry of the table of contents or of a list of figures or tables,
// gathered in pass 1 as LaTeX source. A document may have a hundred
// thousand of them: the number and the title share one string.
struct ContentsSource {
    static constexpr std::uint32_t kNoRtf = UINT32_MAX;
    ContentsSource(int level_, std::string_view number_, std::string_view title_, int page_)
        : level(level_), page(page_), number_size(static_cast<std::uint32_t>(number_.size())) {
        text.reserve(number_.size() + title_.size());
        text.append(number_).append(title_);
    }
    int level;               // 0 the top entries
    int page = 1;            // the page pass 1 estimated for it (the reader lays out the true one)
    std::uint32_t number_size = 0;
    std::uint32_t title_rtf = kNoRtf;   // the title as pass 2 first wrote it, for the lists
                                        // after: its index in contents_titles_rtf
    std::string text;        // the number ("2.1"; "" unnumbered), then the (short) title's LaTeX source
    std::string_view number() const { return std::string_view(text).substr(0, number_size); }
    std::string_view title() const { return std::string_view(text).substr(number_size); }
};

// The lists pass 1 met, as bits: the contents, the figures, the tables. In
// pass 2 their entries carry bookmarks where they stand, for the lists' page numbers.
enum ContentsList : int { kListContents = 1, kListFigures = 2, kListTables = 4, kListAlgorithms = 8 };
extern int contents_lists_int;                          // the lists of pass 1 (ContentsList bits)
extern int headings_met_int;                            // headings of the contents met in this pass
extern int figures_met_int;                             // captions of figures met in this pass
extern int tables_met_int;                              // captions of tables met in this pass
extern int algorithms_met_int;                          // captions of algorithms met in this pass

extern std::vector<ContentsSource> contents_headings;   // numbered headings, in their order
extern std::vector<ContentsSource> contents_figures;    // captions of figures
extern std::vector<ContentsSource> contents_tables;     // captions of tables
extern std::vector<ContentsSource> contents_algorithms; // captions of algorithms
constexpr std::size_t kContentsTitlesKept = 1 << 20;    // bytes of the titles' RTF the sources keep
extern std::size_t contents_titles_kept;                // bytes of it kept in this file's sources
extern std::vector<std::string> contents_titles_rtf;    // the titles' RTF kept (ContentsSource::title_rtf)
extern std::vector<std::string> footnotetext_sources;   // \footnotetext texts of pass 1, in their order
extern int footnotemarks_int;                           // \footnotemark (no number given) met in this pass
extern int footnotetexts_int;                           // \footnotetext met in this pass
extern int citations_int;                               // citations met in this pass
extern std::string title_S;                             // \title's source
extern std::string author_S;                            // \author's source
extern std::string date_S;                              // \date's source
extern int title_page_option_int;                       // the class's option: 1 titlepage, -1 notitlepage, 0 neither
extern int title_page_fl_int;                           // pass 1 found the first page a title page: it shows no number
extern int date_given_fl_int;                           // \date was given (else \maketitle writes \today)
extern int contents_requests_int;                       // \tableofcontents and the lists met in pass 1
extern int bbl_read_fl_int;                             // the .bbl file was read in this pass
extern int bbl_head_fl_int;                             // the .bbl's text before its first \bibitem is being read
extern std::string bib_heading_S;                       // \printbibliography[title=..]'s heading for the next list ("" its own)
extern int bib_heading_none_fl_int;                     // \printbibliography[heading=none]: the next list has no heading
extern int generating_fl_int;                           // a title block or table is being written: inside, none is written again
extern int hyperlinks_fl_int;                           // hyperref is loaded in this pass: references link to their targets
extern int pairing_fl_int;                              // a \footnotemark's note is being written: marks inside it stay marks
// Entries all the tables of contents and lists of figures and tables of a
// pass write together: a document that asks for its contents again and
// again gets an output that grows with the document, not with its square.
constexpr std::size_t kContentsEntriesMax = 50000;
extern std::size_t contents_entries_left;               // entries the lists may still write in this pass
extern int contents_cut_fl_int;                         // a list was cut short in this pass (warned once)
// Bytes of RTF those lists may write together in a pass: a base and so much
// per byte of the document. A title that a macro loop has made long, asked
// for by a list that the same loop asks for again, must not make a small
// document's output gigabytes.
constexpr std::size_t kContentsBytesBase = 4 << 20;
constexpr std::size_t kContentsBytesPerByte = 16;
extern std::size_t contents_bytes_left;                 // bytes the lists may still write in this pass
// Sets contents_bytes_left at a pass's start from the document's size.
void set_contents_bytes_budget(std::size_t document_bytes);

// Everything forgotten: a new file (before pass 1).
void reset_structure_x();
// The start of a pass: the list plan and theorem counters replayed, what
// each pass counts again set to zero.
void structure_pass_start_x(int pass);
// True when the document needs pass 2 for its structure (lists, citations,
// tables of contents, footnote marks paired with their texts).
bool structure_needs_second_pass_x();
// What goes after the preamble: the list table, handed to spill in pieces
// when it grows large (see write_list_table).
void write_structure_header_x(std::string& out, const std::function<void(std::string&)>& spill = {});


