// \footnotemark and \footnotetext: a mark and its text written as one note.

#include "extended/structure/footnotes.h"

#include "extended/structure/structure.h"

#include "extended/engine/command.h"
#include "extended/engine/handler_args.h"
#include "extended/engine/translator.h"
#include "extended/structure/counters.h"
#include "rtf/comment.h"
#include "rtf/footnote.h"
#include "rtf/paragraph.h"
#include "state/options.h"

void h_footnote(Translator& t, const Command&) {
    drop_optionals(t);
    if (t.preamble) {
        argument(t);
        return;
    }
    Group g = t.top();
    g.brace = true;
    g.env.clear();
    g.close = OnClose::nothing;
    // Text translated apart (a formula's, a title for the contents) keeps a
    // note as its own text; a table cell's note is a note of its own, as is
    // any note of the body.
    bool nested = t.inline_only && (!t.cell_text || t.formula_text);
    for (const Group& o : t.groups())
        if (o.close == OnClose::footnote) nested = true;
    if (!nested) {
        step_footnote();
        g.fmt = CharFormat{};
        g.fmt.size = 20;
        g.par = ParFormat{};
        g.close = OnClose::footnote;
        g.short_arg = false;
        g.outer_in_para = t.in_para;
        g.list_kind = 0;
        t.open_note_group(g.fmt);
        t.in_para = true;
        t.space_pending = false;
    }
    open_argument_group(t, std::move(g));
}

void h_footnotemark(Translator& t, const Command&) {
    std::string number;
    const bool given = optional(t, number);
    if (t.preamble) return;
    if (given) {
        // the mark as the document gives it (\footnotemark[\dag])
        const InlineRtf text = t.inline_piece(trimmed(number), false, footnote_mark_font(t.font_here()));
        std::string mark;
        write_footnote_mark(mark, text.rtf);
        t.put_rtf(mark, text.width);
        return;
    }
    const std::size_t k = static_cast<std::size_t>(footnotemarks_int++);
    if (Pass_int > 1 && k < footnotetext_sources.size() && !pairing_fl_int) {
        pairing_fl_int = 1;
        const InlineRtf note = footnote_rtf(t, footnotetext_sources[k]);   // the note where its mark stands
        pairing_fl_int = 0;
        t.put_piece(note);
        return;
    }
    const std::string counted = std::to_string(k + 1);
    std::string mark;
    write_footnote_mark(mark, counted);
    t.put_rtf(mark, text_width(counted, footnote_mark_font(t.font_here())));
}

void h_footnotetext(Translator& t, const Command& c) {
    if (t.preamble) {
        std::string ignored;
        while (optional(t, ignored)) {
        }
        argument(t);
        return;
    }
    const std::size_t k = static_cast<std::size_t>(footnotetexts_int++);
    if (Pass_int == 1) footnotetext_sources.push_back(peek_argument(t));
    if (Pass_int > 1 && k < static_cast<std::size_t>(footnotemarks_int)) {
        std::string ignored;
        while (optional(t, ignored)) {
        }
        argument(t);                            // written already, at its mark
        return;
    }
    h_footnote(t, c);
}

void h_margin_note(Translator& t, const Command& c) {
    std::string option;
    const bool given = optional(t, option);   // \marginpar's text for the left margin, todonotes' options
    std::string text = argument(t, kArgMax);
    if (c.name == "marginnote") optional(t, option);   // its vertical shift
    if (c.name == "marginpar" && given && trimmed(text).empty()) text = option;
    if (t.preamble || trimmed(text).empty()) return;
    if (c.name == "missingfigure") {
        // The figure to come: a framed paragraph of its own.
        std::string rtf;
        write_boxed_paragraph(rtf, "[Missing figure: " + t.inline_rtf(text) + "]");   // todonotes' words, in every language
        return t.put_block(rtf);
    }
    std::string rtf;
    write_comment(rtf, c.name == "todo" ? "todo" : "note", t.inline_rtf(text), t.lang_code());
    t.put_rtf(rtf, {});   // a comment shows its mark alone
}
