#include "rtf/escape.h"

#include <cstdint>
#include <vector>

#include "input/encoding.h"

// A result of 0 means the code page lacks the character; it cannot be mistaken for a byte, since
// those stored start at 0x80.
int cp1250_byte(std::uint32_t cp) {
    // The code page's bytes by code point, worked out once (the first byte
    // of a code point the page holds twice).
    static const std::vector<unsigned char> bytes = [] {
        const std::uint16_t* const high = high_table(Encoding::cp1250);
        std::uint16_t top = 0;
        for (int i = 0; i < 128; ++i)
            if (high[i] > top) top = high[i];
        std::vector<unsigned char> by_cp(static_cast<std::size_t>(top) + 1, 0);
        // Counting down lets the lower byte overwrite the higher one where a code point occurs
        // twice.
        for (int i = 127; i >= 0; --i) by_cp[high[i]] = static_cast<unsigned char>(0x80 + i);
        return by_cp;
    }();
    return cp < bytes.size() ? bytes[cp] : 0;
}

namespace {

// Decodes one well-formed sequence of two to four bytes at text[i]; returns
// its length and code point, or 0 when the bytes there form none.
int decode(std::string_view text, std::size_t i, std::uint32_t& cp) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const std::size_t left = text.size() - i;
    const unsigned char c = b(0);
    int len;
    std::uint32_t min;
    if (c >= 0xc2 && c <= 0xdf) { len = 2; cp = c & 0x1f; min = 0x80; }
    else if (c >= 0xe0 && c <= 0xef) { len = 3; cp = c & 0x0f; min = 0x800; }
    else if (c >= 0xf0 && c <= 0xf4) { len = 4; cp = c & 0x07; min = 0x10000; }
    else return 0;
    // Checked before the loop, so that a sequence cut off by the end of the text is never read
    // past it.
    if (left < static_cast<std::size_t>(len)) return 0;
    for (int k = 1; k < len; ++k) {
        if ((b(static_cast<std::size_t>(k)) & 0xc0) != 0x80) return 0;
        // For the bytes e2 82 ac, cp goes from 2 to 0x82 to 0x20ac.
        cp = (cp << 6) | (b(static_cast<std::size_t>(k)) & 0x3f);
    }
    // Refuses overlong forms, such as e0 80 80, values past Unicode's end and lone surrogates.
    if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
    return len;
}

}  // namespace

void append_utf8_as_rtf(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t cp = 0;
        int len = static_cast<unsigned char>(text[i]) >= 0xc2 ? decode(text, i, cp) : 0;
        if (len == 0) {
            // Only one byte is passed over, so a good sequence right after a broken one is still
            // found.
            out += text[i++];
            continue;
        }
        i += static_cast<std::size_t>(len);
        append_codepoint_as_rtf(out, cp);
    }
}

bool append_code_page_char(std::string& out, std::uint32_t cp) {
    static const char hex[] = "0123456789abcdef";
    if (cp < 0x80) {
        out += static_cast<char>(cp);
        return true;
    }
    if (int byte = cp1250_byte(cp)) {
        out += "\\'";
        out += hex[byte >> 4];
        out += hex[byte & 0xf];
        return true;
    }
    return false;
}

namespace {

// "\uN" for each UTF-16 unit of cp (a surrogate pair beyond U+FFFF), each followed by after.
void append_unicode_units(std::string& out, std::uint32_t cp, std::string_view after) {
    if (cp > 0xffff) {
        // U+1F600 leaves 0xf600, whose upper bits give 0xd83d and lower ten 0xde00.
        cp -= 0x10000;
        append_unicode_number(out, 0xd800 + (cp >> 10));
        out += after;
        append_unicode_number(out, 0xdc00 + (cp & 0x3ff));
    } else {
        append_unicode_number(out, cp);
    }
    out += after;
}

}  // namespace

// Nothing follows the last number here, so a digit written next would be read as part of it.
void append_unicode_numbers(std::string& out, std::uint32_t cp) { append_unicode_units(out, cp, ""); }

void append_codepoint_as_rtf(std::string& out, std::uint32_t cp) {
    if (!append_code_page_char(out, cp)) append_unicode_units(out, cp, "?");
}

void append_unicode_number(std::string& out, std::uint32_t unit) {
    // RTF takes the number as signed 16-bit: 0xd83d is written as -10179.
    int value = unit > 0x7fff ? static_cast<int>(unit) - 0x10000 : static_cast<int>(unit);
    out += "\\u";
    out += std::to_string(value);
}

// Returns how many units were filled; units[1] is left untouched when that is 1.
int utf16_units(std::uint32_t cp, std::uint32_t units[2]) {
    if (cp <= 0xffff) {
        units[0] = cp;
        return 1;
    }
    cp -= 0x10000;
    units[0] = 0xd800 + (cp >> 10);
    units[1] = 0xdc00 + (cp & 0x3ff);
    return 2;
}
