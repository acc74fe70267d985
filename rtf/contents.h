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
};

// Appends the entries as paragraphs. With refreshable set they are the result
// of a TOC field, so that a reader can rebuild them with page numbers.
// font_rtf starts each entry's text (the caller's base font, ending in a blank).
void write_contents(std::string& out, const std::vector<ContentsEntry>& entries, bool refreshable,
                    const std::string& font_rtf = " ");
