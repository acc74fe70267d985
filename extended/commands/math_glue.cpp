#include "extended/commands/math_glue.h"

#include <algorithm>
#include <string>

#include "extended/engine/translator.h"
#include "extended/math/math_rtf.h"
#include "extended/structure/counters.h"
#include "extended/structure/labels.h"
#include "input/macros.h"
#include "rtf/char_format.h"
#include "rtf/paragraph.h"
#include "rtf/field.h"

namespace {

// marks, when given, gathers the bookmarks of the labels a reference leads to.
MathHooks hooks_for(Translator& t, std::string* marks = nullptr) {
    MathHooks h;
    h.text = [&t](std::string_view latex, const ShownFont& font) {
        const bool outer = t.formula_text;
        t.formula_text = true;
        InlineRtf piece = t.inline_piece(latex, false, font);
        t.formula_text = outer;
        return piece;
    };
    h.next_number = [] { return step_equation(); };
    h.equations = !t.output_discarded() && !t.formula_text && !t.table_cell;
    h.font = t.font_here();
    h.measure = t.measures();
    h.label = [marks](std::string_view key, std::string_view number) {
        record_label(key, number.empty() ? std::string_view(current_label_S) : number,
                     number.empty() ? std::string_view(current_kind_S) : std::string_view("equation"));
        if (marks && is_reference_target(key)) write_bookmark(*marks, key, "");
    };
    return h;
}

}  // namespace

void write_inline_math(Translator& t, std::string_view src) {
    if (t.preamble) return;
    const std::string expanded = expand_macros_in(src, kMathMax);
    // Where nobody reads the output, a formula that translates, numbers and
    // labels nothing need not be written: a stand-in takes its place in the
    // paragraph, which it starts or goes on as the formula would.
    if (t.output_discarded() && !math_inline_calls_hooks(expanded)) return t.put_rtf(" ", {});
    std::string marks;
    t.put_piece(math_inline_rtf(expanded, hooks_for(t, &marks)));
    t.put_mark(marks);
}

void write_display_math(Translator& t, std::string_view env, std::string_view source) {
    if (t.preamble) return;
    const std::string expanded = expand_macros_in(source, kMathMax);
    const std::string_view body = expanded;
    std::string marks;
    if (t.inline_only) {
        t.put_piece(math_inline_rtf(body, hooks_for(t, &marks)));
        return t.put_mark(marks);
    }
    // Where nobody reads the output, a display that numbers at most itself
    // and holds nothing else that counts is a stand-in block.
    if (t.output_discarded()) {
        const int numbers = math_display_numbers(env, body);
        if (numbers >= 0) {
            for (int k = 0; k < numbers; ++k) step_equation();
            return t.put_block(" ");
        }
    }
    std::string start;
    ParFormat fmt = t.top().par;
    fmt.first = 0;
    write_paragraph_start(start, fmt, t.lang_code());
    // Where paragraphs have no space between them, the display keeps LaTeX's
    // space above and below it (\abovedisplayskip at its natural length: the
    // body size, 10pt at 10pt).
    const int around = fmt.space_after == 0 ? std::max(10 * body_size_hp, t.take_space_due()) : 0;
    t.put_block(math_display_rtf(env, body, start, hooks_for(t, &marks), around));
    t.put_mark(marks);   // the bookmarks of its labels start the paragraph after it
}

void math_dollar(Translator& t) {
    CharStream& in = t.tok.stream();
    int which = -1;
    if (in.peek() == '$') {
        in.get();
        std::string body = t.tok.read_until({"$$"}, kMathMax, true, true, which);
        return write_display_math(t, "$$", body);
    }
    std::string body = t.tok.read_until({"$"}, kMathMax, true, true, which);
    write_inline_math(t, body);
}

void h_math_display(Translator& t, const Command&) {
    int which = -1;
    std::string body = t.tok.read_until({"\\]"}, kMathMax, true, true, which);
    write_display_math(t, "[", body);
}

void h_math_inline(Translator& t, const Command&) {
    int which = -1;
    std::string body = t.tok.read_until({"\\)"}, kMathMax, true, true, which);
    write_inline_math(t, body);
}
