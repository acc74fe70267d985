// Footnotes: the mark in the text and the note's own destination group.
#pragma once

#include <string>
#include <string_view>

#include "rtf/text_width.h"

// Opens a footnote where the text stands: the automatic mark as
// superscript, then the note group with its first paragraph started (base
// font in 10 pt, the mark repeated). The caller writes the note's text and
// closes it with write_footnote_close. Returns what the mark shows where
// the text stands in font.
TextWidth write_footnote_open(std::string& out, std::string_view lang, const ShownFont& font);
// Starts a further paragraph inside an open footnote; after_end: the one
// before has ended already (a table's or a display's last paragraph).
void write_footnote_paragraph(std::string& out, std::string_view lang, bool after_end = false);
// Closes the note group.
void write_footnote_close(std::string& out);
// A footnote mark alone, as a superscript: \footnotemark[n], or a mark whose
// text never comes; its text is shown in footnote_mark_font of the text's.
void write_footnote_mark(std::string& out, std::string_view mark_rtf);
// The font of a mark in text shown in font.
ShownFont footnote_mark_font(ShownFont font);
