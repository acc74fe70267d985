#include "extended/packages/beamer.h"

#include <string>

#include "extended/engine/handler_args.h"
#include "extended/structure/counters.h"
#include "rtf/paragraph.h"

namespace {

constexpr int kFrameTitleSize = 32;   // half-points: beamer's frame title, as a section's heading

void new_slide(Translator& t) {
    t.end_paragraph();
    if (!t.at_page_top()) t.put_page_break();
}

void frame_title(Translator& t, std::string_view latex, bool subtitle) {
    if (trimmed(latex).empty()) return;
    t.end_paragraph();
    std::string rtf;
    if (subtitle) {
        ParFormat par;
        par.align = Align::left;
        write_paragraph_start(rtf, par, t.lang_code());
        rtf += "{\\i ";
    } else {
        write_heading_start(rtf, 1, kFrameTitleSize, false, t.lang_code());
        rtf += "{";
    }
    rtf += t.inline_rtf(latex);
    rtf += "}\\par";
    t.put_block(rtf);
}

}  // namespace

void begin_frame(Translator& t, std::string_view name) {
    skip_overlay_spec(t);
    drop_optionals(t);
    if (t.preamble) return;
    new_slide(t);
    Group g = t.top();
    g.brace = false;
    g.env = std::string(name);
    g.close = OnClose::end_paragraph;
    t.open_group(std::move(g));
    // Its title and subtitle in braces at its start.
    if (t.tok.skip_blanks() == '{') {
        frame_title(t, argument(t, kArgMax), false);
        if (t.tok.skip_blanks() == '{') frame_title(t, argument(t, kArgMax), true);
    }
}

void h_beamer(Translator& t, const Command& c) {
    const std::string_view n = c.name;
    skip_overlay_spec(t);
    if (n == "frame") {
        // Outside slides LaTeX's \frame is a box drawn close around its text.
        if (!slides_fl) return;
        drop_optionals(t);
        if (!t.preamble) new_slide(t);
        return;   // the argument that follows is the frame's text
    }
    if (n == "frametitle" || n == "framesubtitle") {
        std::string short_title;
        optional(t, short_title);
        const std::string title = argument(t, kArgMax);
        if (!t.preamble) frame_title(t, title, n == "framesubtitle");
        return;
    }
    // \pause, \onslide<..>: nothing more; \only, \uncover, \visible,
    // \invisible, \alt: their text follows as a group of its own.
}
