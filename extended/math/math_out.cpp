#include "extended/math/math_out.h"

#include <cstdint>

#include "extended/math/math_fonts.h"
#include "extended/math/math_scan.h"
#include "input/ascii.h"
#include "rtf/escape.h"
#include "rtf/omml.h"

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

// The bold mathematical form of an ASCII letter or digit (bold italic for
// an italic letter); cp itself for any other.
char32_t bold_form(char32_t cp, bool italic) {
    if (cp >= '0' && cp <= '9') return 0x1D7CE + (cp - '0');
    const char32_t capitals = italic ? 0x1D468 : 0x1D400;
    if (cp >= 'A' && cp <= 'Z') return capitals + (cp - 'A');
    if (cp >= 'a' && cp <= 'z') return capitals + 26 + (cp - 'a');
    return cp;
}

// Signs that a reader turning the equation into a formula language of its
// own (LibreOffice's) reads as that language's syntax: brackets it pairs
// (a half-open [0, 1) is no pair), "|", "#" and the like. As normal text
// they are the signs they are.
bool is_formula_language_sign(char32_t cp) {
    switch (cp) {
    case '(': case ')': case '[': case ']': case '{': case '}': case '|': case '#': case '$': case '%':
    case '&': case '`': case '~': case '^': case '_': case '/': return true;
    default: return false;
    }
}

void open_m_run(MathOut& o, OmmlRun kind) {
    const unsigned char want = static_cast<unsigned char>(static_cast<unsigned>(kind) + 1);
    if (o.m_run == want) return;
    if (o.m_run != 0) omml_close_run(o.m, static_cast<OmmlRun>(o.m_run - 1));
    o.m_run_at = o.m.size();
    omml_open_run(o.m, kind);
    o.m_run = want;
}

// The waiting large operator as a sign with its limits (no operand follows).
void write_nary_sign(MathOut& o) {
    const char32_t op = o.nary.op;
    o.nary.op = 0;
    close_m_run(o);
    std::string sign;
    omml_open_run(sign, OmmlRun::Math);
    omml_char(sign, op);
    omml_close_run(sign, OmmlRun::Math);
    const std::string* sub = o.nary.has_sub ? &o.nary.sub : nullptr;
    const std::string* sup = o.nary.has_sup ? &o.nary.sup : nullptr;
    if (!sub && !sup) o.m += sign;
    else if (o.nary.under_over) omml_limits(o.m, sign, sub, sup);
    else omml_scripts(o.m, sign, sub, sup);
}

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
    std::uint32_t units[2];
    const bool pair = utf16_units(static_cast<std::uint32_t>(cp), units) == 2;
    // Readers skip a fallback escaped as "\\{" by different counts: it holds
    // printable characters other than backslash and braces only.
    std::string fallback;
    for (char c : plain)
        if (c >= 0x20 && c < 0x7f && c != '\\' && c != '{' && c != '}') fallback += c;
    if (fallback.size() == 1 && !pair) {
        append_unicode_number(out, units[0]);
        if ((fallback[0] >= '0' && fallback[0] <= '9') || fallback[0] == ' ') out += ' ';
        out += fallback;
        return;
    }
    // Another number of fallback characters: a group with its own \uc.
    out += '{';
    if (pair) {
        out += "\\uc0";
        append_unicode_number(out, units[0]);
    }
    out += "\\uc";
    out += std::to_string(fallback.size());
    append_unicode_number(out, units[pair ? 1 : 0]);
    out += ' ';
    out += fallback;
    out += '}';
}

void close_run(MathOut& o) {
    if (o.run != 0) o.s += '}';
    o.run = 0;
    close_m_run(o);
}

void close_m_run(MathOut& o) {
    if (o.m_run != 0) omml_close_run(o.m, static_cast<OmmlRun>(o.m_run - 1));
    o.m_run = 0;
}

void put_m_char(MathOut& o, char32_t cp, unsigned fmt) {
    if (o.mute > 0) return;
    const bool italic = (fmt & kRunItalic) != 0;
    if (fmt & kRunBold) cp = bold_form(cp, italic);
    // A backslash or a double quote ends the quoted text of a formula
    // language (LibreOffice's): their mathematical forms stand for them.
    if (cp == '\\') cp = 0x29F5;   // reverse solidus operator
    if (cp == '"') cp = 0x2033;    // double prime
    const bool text = o.m_as_text || o.m_word > 0 || (is_ascii_letter(static_cast<int>(cp)) && !italic) ||
                      is_formula_language_sign(cp);
    open_m_run(o, text ? OmmlRun::Text : OmmlRun::Math);
    omml_char(o.m, cp);
    // A sign's characters in one math run of its own: it can still become text.
    if (!text && o.m_run_at == o.m_sign_at) o.m_sign_end = o.m.size() + 1;
    if (o.m.size() > kOmmlMax) o.m_lost = true;
}

std::size_t m_here(MathOut& o) {
    close_m_run(o);
    return o.m.size();
}

void put_m_text(MathOut& o, std::string_view text) {
    if (o.mute > 0) return;
    open_m_run(o, OmmlRun::Text);
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const std::size_t len = decode_utf8(text, i, cp);
        if (len == 0) cp = kMathByte + static_cast<unsigned char>(text[i]);
        i += len == 0 ? 1 : len;
        omml_char(o.m, cp);
    }
}

void close_m_operands(MathOut& o, int depth, bool brackets_too) {
    close_m_run(o);
    if (o.nary.op != 0 && o.nary.depth >= depth) write_nary_sign(o);
    while (!o.nary_open.empty() && o.nary_open.back().depth >= depth &&
           (brackets_too || o.nary_open.back().brackets == 0)) {
        // An operand whose items wrote nothing (an empty \text) is no empty box.
        if (o.m.size() == o.nary_open.back().operand_at) o.m += kOmmlNothing;
        omml_nary_close(o.m);
        o.nary_open.pop_back();
    }
}

std::string take_m(MathOut& o, std::size_t at) {
    close_m_run(o);
    // Whatever pointed into what is taken points nowhere now: a script after
    // it (the next cell's or row's first item) hangs on nothing.
    if (o.item.atom != std::string::npos && o.item.atom >= at) o.item = OmmlItem{};
    if (o.m_number_end != std::string::npos && o.m_number_end >= at) o.m_number_end = std::string::npos;
    if (o.m_sign_at != std::string::npos && o.m_sign_at >= at) o.m_sign_at = std::string::npos;
    if (at >= o.m.size()) return {};
    std::string taken = o.m.substr(at);
    o.m.resize(at);
    return taken;
}

bool take_back_space(MathOut& o) {
    if (o.spaced_end != o.s.size() || o.s.empty()) return false;
    o.s.pop_back();
    if (o.measure) o.w = o.w_before_space;
    o.spaced_end = std::string::npos;
    return true;
}

void put_rtf(MathOut& o, std::string_view rtf) {
    close_run(o);
    o.s += rtf;
    o.marked = o.marked || !rtf.empty();
}

void put_plain(MathOut& o, std::string_view ascii) {
    close_run(o);
    o.s += ascii;
    if (o.measure) o.w.text(ascii, o.font);
    o.marked = o.marked || ascii.find_first_not_of(' ') != std::string_view::npos;
}

void put_nbsp(MathOut& o) {
    close_run(o);
    o.s += "\\'a0";
    if (o.measure) o.w.codepoint(0xA0, o.font);
    o.marked = true;
}

void put_sign_space(MathOut& o) {
    o.s += ' ';
    o.spaced_end = o.s.size();
    if (!o.measure) return;
    o.w_before_space = o.w;
    o.w.blank(run_font(o, o.run));
}

void open_script(MathOut& o, bool sup) {
    put_rtf(o, sup ? "{\\super " : "{\\sub ");
    o.font.script = true;
}

void close_script(MathOut& o, const ShownFont& before) {
    put_rtf(o, "}");
    o.font = before;
}

void put_fragment(MathOut& o, const MathOut& part) {
    o.s += part.s;
    if (o.measure) o.w.then(part.w);
    o.marked = o.marked || part.marked;
}

ShownFont run_font(const MathOut& o, unsigned fmt) {
    ShownFont font = o.font;
    if (fmt & kRunBold) font.bold = true;
    if (fmt & kRunSignFont) font.fixed = false;   // the sign font is not the typewriter's
    return font;
}

void measure_math_char(TextWidth& w, char32_t cp, const ShownFont& font) {
    if (cp < 0x20) return;
    if (cp >= kMathByte) return w.letter(kOtherPermille, font);
    w.codepoint(static_cast<std::uint32_t>(cp), font);
}

void put_char(MathOut& o, char32_t cp, unsigned fmt, std::string_view plain, bool to_m) {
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
    if (o.measure) measure_math_char(o.w, cp, run_font(o, fmt));
    o.marked = true;
    if (to_m) put_m_char(o, cp, fmt & ~kRunSignFont);
}

void put_text(MathOut& o, std::string_view text) {
    close_run(o);
    put_m_text(o, text);
    for (char c : text) {
        if (c == '\\' || c == '{' || c == '}') o.s += '\\';
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20) continue;
        o.s += c;
        if (u != ' ') o.marked = true;
        if (!o.measure) continue;
        if (u < 0x80) o.w.codepoint(u, o.font);
        else if (u >= 0xC0) o.w.letter(kOtherPermille, o.font);   // a UTF-8 letter counts once, at its first byte
    }
}
