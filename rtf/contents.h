// The table of contents and the lists of figures and tables: one paragraph
// per entry, its number hanging before its title.
#pragma once

#include <string>
#include <vector>

// One entry: a numbered heading, figure or table.
struct ContentsEntry {
    int level = 0;           // 0 for the top entries (chapters, or sections without chapters; figures)
    std::string number;      // "2.1"; "" for an unnumbered entry
    std::string title_rtf;   // its title as inline RTF
    std::string bookmark;    // where the entry stands in the text ("" when it has none)
    int page = 0;            // the page number shown until the reader computes it (0: none)
};

// Appends the entries as paragraphs. With refreshable set they are the result
// of a TOC field, so that a reader can rebuild them with page numbers.
// font_rtf starts each entry's text (the caller's base font, ending in a blank).
// An entry with a bookmark is a link to it and ends in its page number, a
// PAGEREF field after a dot leader to the right tab at right_tab twips (0: no
// page numbers).
void write_contents(std::string& out, const std::vector<ContentsEntry>& entries, bool refreshable,
                    const std::string& font_rtf = " ", int right_tab = 0);
