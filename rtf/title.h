// The title block of \maketitle: title, authors and date, centred.
#pragma once

#include <string>
#include <vector>

// Appends the block as centred paragraphs: the title large, each author
// (inline RTF, its \thanks footnotes included) on its own line, the date;
// empty parts are left out. font_rtf starts each paragraph's text (the
// caller's base font, ending in a blank).
void write_title_block(std::string& out, const std::string& title_rtf,
                       const std::vector<std::string>& authors_rtf, const std::string& date_rtf,
                       const std::string& font_rtf = " ");
