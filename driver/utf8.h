// Writing UTF-8 text as RTF: characters that Windows-1250 has become "\'hh",
// all others "\uN?" (a surrogate pair beyond U+FFFF).
#pragma once

#include <string>
#include <string_view>

// Appends text to out with every well-formed UTF-8 sequence of two to four
// bytes written as its RTF escape; all other bytes are copied unchanged.
void append_utf8_as_rtf(std::string& out, std::string_view text);
