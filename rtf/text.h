// Text as RTF: UTF-8 characters written in ASCII.
#pragma once

#include <string>
#include <string_view>

// Appends UTF-8 text to out as RTF: backslash and braces escaped, a tab as
// \tab, other control characters dropped, every other character through
// append_codepoint_as_rtf ("\'hh" or "\uN?").
void append_text_rtf(std::string& out, std::string_view utf8);

// Decodes the code point at text[i] (well-formed UTF-8 assumed; a stray byte
// is taken as itself) and moves i past it.
unsigned next_codepoint(std::string_view text, std::size_t& i);

// A piece of inline RTF as its writer made it, with what the writer knows of
// it: whether it stays within a line (no paragraph or section of its own; a
// note's group may stand in a line), so that it can go where only a line's
// text may stand.
struct InlineRtf {
    std::string rtf;
    bool in_line = true;
};
