// Text inside a formula (\text, \mbox, \tag ...): through the text
// writer's hook while what it wrote stays within the line, else as plain
// characters.

#include <algorithm>

#include "extended/math/math_layout.h"
#include "input/ascii.h"
#include "rtf/omml.h"

namespace {

// The characters of text-mode source, its commands and braces left out,
// one by one to put (kMathByte and above: a byte of the code page).
template <typename Put>
void plain_characters(std::string_view src, Put put) {
    for (std::size_t i = 0; i < src.size();) {
        const char ch = src[i];
        if (ch == '\\') {
            std::size_t j = i + 1;
            while (j < src.size() && is_ascii_letter(src[j])) ++j;
            const std::string_view word = src.substr(i + 1, j - i - 1);
            if (word == "begin" || word == "end") {   // an environment's name is no text
                std::size_t k = j;
                while (k < src.size() && (src[k] == ' ' || src[k] == '\n')) ++k;
                if (k < src.size() && src[k] == '{') {
                    const std::size_t close = src.find('}', k);
                    j = close == std::string_view::npos ? src.size() : close + 1;
                }
            }
            if (j == i + 1 && j < src.size()) {
                char32_t cp = 0;
                const std::size_t len = decode_utf8(src, j, cp);
                if (len != 0 && cp != '\\') put(cp == ' ' ? ' ' : cp);
                j += len == 0 ? 1 : len;
            }
            i = j;
            continue;
        }
        if (ch == '%') {
            while (i < src.size() && src[i] != '\n') ++i;
            continue;
        }
        char32_t cp = 0;
        const std::size_t len = decode_utf8(src, i, cp);
        i += len == 0 ? 1 : len;
        if (len == 0) cp = kMathByte + static_cast<unsigned char>(ch);
        if (ch == '{' || ch == '}' || ch == '$') continue;
        if (ch == '~') cp = 0xA0;
        if (cp == '\n' || cp == '\t' || cp == '\r') cp = ' ';
        put(cp);
    }
}

// Text-mode source without a translator: its characters, commands and braces left out.
void put_plain_text(MathOut& o, std::string_view src) {
    close_run(o);
    plain_characters(src, [&](char32_t cp) { append_math_char(o.s, cp, "?"); });
}

}  // namespace

void put_text_mode(MathCtx& c, MathOut& o, std::string_view src, unsigned fmt) {
    put_rtf(o, fmt == 1 ? "{\\b " : fmt == 2 ? "{\\i " : "{");
    InlineRtf piece;
    if (c.hooks.text) piece = c.hooks.text(src);
    if (c.hooks.text && piece.in_line) {
        // The blanks at the edges of the text are LaTeX's interword spaces
        // ("\text{ if }"), which the paragraph translation drops: each edge
        // gets one, in a group of its own so that no control word takes it.
        auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '~'; };
        const bool before = !src.empty() && blank(src.front());
        const bool after = !src.empty() && blank(src.back());
        const bool only_blanks = std::all_of(src.begin(), src.end(), blank);
        if (before) o.s += "{ }";
        if (!only_blanks) {
            o.s += piece.rtf;
            if (after) o.s += "{ }";
        }
    } else {
        put_plain_text(o, src);
    }
    o.s += '}';
    // m has the text's characters as a normal-text run.
    if (o.mute > 0) return;
    std::string text;
    plain_characters(src, [&](char32_t cp) { omml_char(text, cp); });
    if (text.empty()) return;
    close_m_run(o);
    omml_open_run(o.m, OmmlRun::Text);
    o.m += text;
    omml_close_run(o.m, OmmlRun::Text);
}

