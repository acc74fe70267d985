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
