// Character classes of the ASCII text LaTeX reads (letters, digits, blanks)
// and the trimming of blanks, for every reader and writer of the program.
#pragma once

#include <string_view>

// A letter as TeX's category code 11 has it by default: a-z and A-Z.
constexpr bool is_ascii_letter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool is_ascii_digit(int c) { return c >= '0' && c <= '9'; }
// A blank between words or at a line's end: space, tab, line feed, carriage return.
constexpr bool is_ascii_blank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// An ASCII letter in the other case; any other byte as it is.
constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// s without the blanks at its two ends.
constexpr std::string_view trim_blanks(std::string_view s) {
    while (!s.empty() && is_ascii_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_ascii_blank(s.back())) s.remove_suffix(1);
    return s;
}
