// Footnotes: the mark in the text and the note's own destination group.
#pragma once

#include <string>
#include <string_view>

// Opens a footnote where the text stands: the automatic mark as
// superscript, then the note group with its first paragraph started (base
// font in 10 pt, the mark repeated). The caller writes the note's text and
// closes it with write_footnote_close.
void write_footnote_open(std::string& out, std::string_view lang);
// Starts a further paragraph inside an open footnote.
void write_footnote_paragraph(std::string& out, std::string_view lang);
// Closes the note group.
void write_footnote_close(std::string& out);
