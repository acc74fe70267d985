#include "driver/utf8.h"

#include <cstdint>

namespace {

// Windows-1250 bytes 0x80..0xFF as Unicode code points; 0 where the code page has none.
constexpr std::uint16_t cp1250_high[128] = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x0000, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 0x88
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // 0xF8
};

// Zero can mean "not found" because real results start at 0x80. cp must not be 0, which would
// match the empty table entries; the caller deals with everything below 0x80 first. U+010D stands
// at index 104 and gives 0xE8.
int cp1250_byte(std::uint32_t cp) {
    for (int i = 0; i < 128; ++i)
        if (cp1250_high[i] == cp) return 0x80 + i;
    return 0;
}

void append_unicode_escape(std::string& out, std::uint32_t unit) {
    int value = unit > 0x7fff ? static_cast<int>(unit) - 0x10000 : static_cast<int>(unit);
    out += "\\u";
    out += std::to_string(value);
    out += '?';
}

// Decodes one well-formed sequence of two to four bytes at text[i]; returns
// its length and code point, or 0 when the bytes there form none.
int decode(std::string_view text, std::size_t i, std::uint32_t& cp) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const std::size_t left = text.size() - i;
    const unsigned char c = b(0);
    int len;
    std::uint32_t min;
    // Lead bytes 0xC0 and 0xC1 could only begin overlong forms, and those above 0xF4 only values
    // past U+10FFFF. min is the smallest value that needs this length.
    if (c >= 0xc2 && c <= 0xdf) { len = 2; cp = c & 0x1f; min = 0x80; }
    else if (c >= 0xe0 && c <= 0xef) { len = 3; cp = c & 0x0f; min = 0x800; }
    else if (c >= 0xf0 && c <= 0xf4) { len = 4; cp = c & 0x07; min = 0x10000; }
    else return 0;
    // Tested before the loop, which would otherwise read past the end of a sequence that is cut
    // short.
    if (left < static_cast<std::size_t>(len)) return 0;
    for (int k = 1; k < len; ++k) {
        if ((b(static_cast<std::size_t>(k)) & 0xc0) != 0x80) return 0;
        // Each continuation byte adds six bits: C4 8D gives 4, then 4 * 64 + 13 = 0x10D.
        cp = (cp << 6) | (b(static_cast<std::size_t>(k)) & 0x3f);
    }
    // Rejects what the lead byte alone can't: E0 80 80 is overlong, F4 90 80 80 is 0x110000, and
    // surrogates are not characters.
    if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
    return len;
}

}  // namespace

void append_utf8_as_rtf(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t cp = 0;
        int len = static_cast<unsigned char>(text[i]) >= 0xc2 ? decode(text, i, cp) : 0;
        if (len == 0) {
            // Only one byte is skipped, so a valid sequence that starts right after a bad byte is
            // still found.
            out += text[i++];
            continue;
        }
        i += static_cast<std::size_t>(len);
        append_codepoint_as_rtf(out, cp);
    }
}

void append_codepoint_as_rtf(std::string& out, std::uint32_t cp) {
    static const char hex[] = "0123456789abcdef";
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (int byte = cp1250_byte(cp)) {
        out += "\\'";
        out += hex[byte >> 4];
        out += hex[byte & 0xf];
    } else if (cp > 0xffff) {
        cp -= 0x10000;
        append_unicode_escape(out, 0xd800 + (cp >> 10));
        append_unicode_escape(out, 0xdc00 + (cp & 0x3ff));
    } else {
        append_unicode_escape(out, cp);
    }
}
