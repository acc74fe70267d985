// Text as RTF: UTF-8 characters written in ASCII.
#pragma once

#include <string>
#include <string_view>

#include "rtf/text_width.h"

// Appends UTF-8 text to out as RTF: backslash and braces escaped, a tab as
// \tab, other control characters dropped, every other character through
// append_codepoint_as_rtf ("\'hh" or "\uN?").
void append_text_rtf(std::string& out, std::string_view utf8);

// A piece of inline RTF as its writer made it, with what the writer knows of
// it: what it shows, and whether it stays within a line (no paragraph or
// section of its own; a note's group may stand in a line), so that it can go
// where only a line's text may stand.
struct InlineRtf {
    std::string rtf;
    bool in_line = true;
    TextWidth width;   // what it shows, in the font it was made for
};

// Appends UTF-8 text to a piece as append_text_rtf writes it, measured in font.
void append_text(InlineRtf& piece, std::string_view utf8, const ShownFont& font);
// Appends a piece made for the same place.
void append_piece(InlineRtf& piece, const InlineRtf& more);
// Appends a no-break space ("\~"), measured in font.
void append_nbsp(InlineRtf& piece, const ShownFont& font);
// Appends a tab ("\tab"), measured in font, and a line break ("\line").
void append_tab(InlineRtf& piece, const ShownFont& font);
void append_line_break(InlineRtf& piece);
// UTF-8 text as a piece, measured in font.
InlineRtf text_piece(std::string_view utf8, const ShownFont& font);
