// Writing UTF-8 text as RTF: characters that Windows-1250 has become "\'hh",
// all others "\uN?" (a surrogate pair beyond U+FFFF).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Appends text to out with every well-formed UTF-8 sequence of two to four
// bytes written as its RTF escape; all other bytes are copied unchanged.
void append_utf8_as_rtf(std::string& out, std::string_view text);
// Appends one Unicode code point as RTF: "\'hh" where Windows-1250 has it,
// else "\uN?" (a surrogate pair beyond U+FFFF). Code points below 0x80 are
// copied as they are (the caller escapes backslash and braces).
void append_codepoint_as_rtf(std::string& out, std::uint32_t cp);

// The Windows-1250 byte of a code point; 0 when the code page has none.
int cp1250_byte(std::uint32_t cp);

// cp as ASCII, or as "\'hh" when the code page 1250 has it: true; false, with
// nothing written, when it needs a Unicode escape.
bool append_code_page_char(std::string& out, std::uint32_t cp);
// cp as RTF's Unicode escape without its fallback: "\uN", or beyond U+FFFF
// the pair "\uH\uL".
void append_unicode_numbers(std::string& out, std::uint32_t cp);
// "\uN" for one UTF-16 unit (N signed, as RTF reads it).
void append_unicode_number(std::string& out, std::uint32_t unit);
// The UTF-16 units of cp in units: 1, or 2 for a surrogate pair beyond U+FFFF.
int utf16_units(std::uint32_t cp, std::uint32_t units[2]);

// Decodes the code point at text[i] (well-formed UTF-8 assumed; a stray byte
// is taken as itself) and moves i past it.
inline unsigned next_codepoint(std::string_view text, std::size_t& i) {
    const unsigned char c = static_cast<unsigned char>(text[i++]);
    int more = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
    unsigned cp = more == 3 ? c & 0x07u : more == 2 ? c & 0x0fu : more == 1 ? c & 0x1fu : c;
    for (; more > 0 && i < text.size(); --more) {
        const unsigned char n = static_cast<unsigned char>(text[i]);
        if ((n & 0xc0) != 0x80) return c;
        cp = (cp << 6) | (n & 0x3fu);
        ++i;
    }
    return cp;
}
