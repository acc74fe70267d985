#include "extended/math/math_out.h"

#include <cstdint>

#include "extended/math/math_fonts.h"
#include "extended/math/math_scan.h"
#include "rtf/escape.h"

namespace {

// The signs beyond Latin, Greek and the general punctuation that every text
// font of the WGL4 set carries (Times New Roman and its substitutes).
constexpr char32_t text_font_signs[] = {
    0x2113, 0x2116, 0x2122, 0x2126, 0x212E, 0x2190, 0x2191, 0x2192, 0x2193, 0x2194, 0x2195,
    0x2202, 0x2206, 0x220F, 0x2211, 0x2212, 0x2215, 0x2219, 0x221A, 0x221E, 0x221F, 0x2229,
    0x222B, 0x2248, 0x2260, 0x2261, 0x2264, 0x2265,
};

// Whether the text font may lack cp.
bool needs_sign_font(char32_t cp) {
    if (cp < 0x250 || cp >= kMathByte || (cp >= 0x300 && cp < 0x400) || (cp >= 0x2000 && cp < 0x2070)) return false;
    for (char32_t t : text_font_signs)
        if (t == cp) return false;
    return true;
}

bool is_combining(char32_t cp) { return (cp >= 0x300 && cp < 0x370) || (cp >= 0x20D0 && cp < 0x2100); }

}  // namespace

unsigned sign_font_for(char32_t cp) {
    return !math_sign_font_S.empty() && needs_sign_font(cp) ? kRunSignFont : 0;
}

void append_math_char(std::string& out, char32_t cp, std::string_view plain) {
    if (cp == '\\' || cp == '{' || cp == '}') {
        out += '\\';
        out += static_cast<char>(cp);
        return;
    }
    if (cp < 0x20) return;
    if (cp >= kMathByte) {
        static const char hex[] = "0123456789abcdef";
        const unsigned byte = static_cast<unsigned>(cp - kMathByte) & 0xff;
        out += "\\'";
        out += hex[byte >> 4];
        out += hex[byte & 0xf];
        return;
    }
    if (append_code_page_char(out, static_cast<std::uint32_t>(cp))) return;
    // "\uN" or, beyond U+FFFF, "\uH\uL", with the plain text as their fallback.
    std::string escapes;
    append_unicode_numbers(escapes, static_cast<std::uint32_t>(cp));
    const bool pair = cp > 0xffff;
    // Readers skip a fallback escaped as "\\{" by different counts: it holds
    // printable characters other than backslash and braces only.
    std::string fallback;
    for (char c : plain)
        if (c >= 0x20 && c < 0x7f && c != '\\' && c != '{' && c != '}') fallback += c;
    if (fallback.size() == 1 && !pair) {
        out += escapes;
        if ((fallback[0] >= '0' && fallback[0] <= '9') || fallback[0] == ' ') out += ' ';
        out += fallback;
        return;
    }
    // Another number of fallback characters: a group with its own \uc.
    out += '{';
    if (pair) {
        const std::size_t second = escapes.find('\\', 1);
        out += "\\uc0";
        out += escapes.substr(0, second);
        escapes.erase(0, second);
    }
    out += "\\uc";
    out += std::to_string(fallback.size());
    out += escapes;
    out += ' ';
    out += fallback;
    out += '}';
}

void close_run(MathOut& o) {
    if (o.run != 0) o.s += '}';
    o.run = 0;
}

bool take_back_space(MathOut& o) {
    if (o.spaced_end != o.s.size() || o.s.empty()) return false;
    o.s.pop_back();
    o.spaced_end = std::string::npos;
    return true;
}

void put_rtf(MathOut& o, std::string_view rtf) {
    close_run(o);
    o.s += rtf;
}

void put_char(MathOut& o, char32_t cp, unsigned fmt, std::string_view plain) {
    fmt |= sign_font_for(cp);
    if (is_combining(cp)) fmt |= o.run & kRunSignFont;  // a mark stays in its base's font
    if (fmt != o.run) {
        close_run(o);
        if (fmt != 0) {
            o.s += '{';
            if (fmt & kRunSignFont) o.s += math_sign_font_S;
            if (fmt & kRunBold) o.s += "\\b";
            if (fmt & kRunItalic) o.s += "\\i";
            o.s += ' ';
        }
        o.run = fmt;
    }
    append_math_char(o.s, cp, plain);
}

void put_text(MathOut& o, std::string_view text) {
    close_run(o);
    for (char c : text) {
        if (c == '\\' || c == '{' || c == '}') o.s += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) o.s += c;
    }
}
