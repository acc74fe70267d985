// Text inside a formula (\text, \mbox, \tag ...): through the text
// writer's hook while what it wrote stays within the line, else as plain
// characters.

#include <algorithm>

#include "extended/math/math_layout.h"
#include "extended/reading/source_text.h"
#include "input/ascii.h"
#include "rtf/omml.h"

namespace {

static_assert(kSourceByte == kMathByte, "a stray byte of text is a stray byte of the formula");

// Text-mode source without a translator: its characters, commands and braces left out.
void put_plain_text(MathOut& o, std::string_view src, const ShownFont& font) {
    close_run(o);
    for_each_source_character(src, [&](char32_t cp) {
        append_math_char(o.s, cp, "?");
        if (o.measure) measure_math_char(o.w, cp, font);
    });
}

}  // namespace

void put_text_mode(MathCtx& c, MathOut& o, std::string_view src, unsigned fmt) {
    put_rtf(o, fmt == 1 ? "{\\b " : fmt == 2 ? "{\\i " : "{");
    ShownFont font = o.font;
    if (fmt == 1) font.bold = true;
    InlineRtf piece;
    if (c.hooks.text) piece = c.hooks.text(src, font);
    if (c.hooks.text && piece.in_line) {
        // The blanks at the edges of the text are LaTeX's interword spaces
        // ("\text{ if }"), which the paragraph translation drops: each edge
        // gets one, in a group of its own so that no control word takes it.
        auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '~'; };
        const bool before = !src.empty() && blank(src.front());
        const bool after = !src.empty() && blank(src.back());
        const bool only_blanks = std::all_of(src.begin(), src.end(), blank);
        if (before) {
            o.s += "{ }";
            if (o.measure) o.w.blank(font);
        }
        if (!only_blanks) {
            o.s += piece.rtf;
            if (o.measure) o.w.then(piece.width);
            if (after) {
                o.s += "{ }";
                if (o.measure) o.w.blank(font);
            }
        }
    } else {
        put_plain_text(o, src, font);
    }
    o.s += '}';
    // m has the text's characters as a normal-text run.
    if (o.mute > 0) return;
    std::string text;
    for_each_source_character(src, [&](char32_t cp) { omml_char(text, cp); });
    if (text.empty()) return;
    close_m_run(o);
    omml_open_run(o.m, OmmlRun::Text);
    o.m += text;
    omml_close_run(o.m, OmmlRun::Text);
}

