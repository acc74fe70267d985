// List environments and their items as list paragraphs of the list plan.

#include "extended/structure/list_items.h"

#include <algorithm>


#include "extended/bibliography/citations.h"
#include "extended/engine/command.h"
#include "extended/engine/handler_args.h"
#include "extended/engine/translator.h"
#include "extended/structure/counters.h"
#include "input/macros.h"

#include <cstdlib>
#include "extended/structure/fixed_names.h"
#include "extended/structure/structure.h"
#include "rtf/char_format.h"
#include "rtf/field.h"
#include "rtf/list.h"
#include "rtf/paragraph.h"

namespace {

// The heading's paragraph and group, its text written by put_text.
template <class PutText>
void write_top_heading(Translator& t, PutText put_text) {
    t.end_paragraph();
    const int size = has_chapters_fl ? 50 : 35;   // a chapter's or a section's (\Huge, \Large at 12pt)
    t.start_heading(0, size, has_chapters_fl);
    Group g = t.top();
    g.brace = true;
    g.env.clear();
    g.fmt = CharFormat{};
    g.fmt.bold = true;
    g.fmt.size = size;
    g.close = OnClose::end_paragraph;
    t.open_group(std::move(g));
    put_text();
    t.close_group();
}

}  // namespace

void write_own_heading_x(Translator& t, const std::string& latex) {
    if (t.before_generated_heading) t.before_generated_heading(t, latex);
    write_top_heading(t, [&] { t.put_inline(latex); });
}

void write_generated_heading_x(Translator& t, std::string_view command, const char* text) {
    if (t.before_generated_heading) t.before_generated_heading(t, "\\" + std::string(command));
    write_top_heading(t, [&] { put_fixed_name(t, command, text); });
}

// ---------------------------------------------------------------- lists

void begin_list_x(Translator& t, std::string_view name, ListKind kind) {
    std::string option, ignored;
    if (optional(t, option)) {
        while (optional(t, ignored)) {
        }
    }
    t.end_paragraph();
    list_begin(kind, kind == ListKind::enumerate || kind == ListKind::itemize ? option : std::string());
    list_take_start_options(option);
    Group g = t.top();
    g.brace = false;
    g.env = std::string(name);
    g.close = OnClose::end_paragraph;
    g.tabbing = false;
    g.list_kind = kind == ListKind::itemize ? 'i' : kind == ListKind::enumerate ? 'e' : kind == ListKind::description ? 'd' : 'b';
    g.list_depth = list_depth();
    g.par.left = list_left_indent(list_depth() - 1);
    g.par.first = 0;
    if (g.par.space_after == 0 && kind != ListKind::bibliography) {
        // Where paragraphs have no space between them, the items keep LaTeX's
        // \itemsep and \parsep (8pt at 10pt, 10pt at 12pt; half in a list
        // inside another); enumitem's noitemsep and nosep none, nosep not
        // the space around the list either.
        const bool nested = list_depth() > 1;
        g.item_gap = (nested ? 4 : 8) * body_size_hp;
        for (const KeyValue& kv : key_values(option)) {
            if (!kv.bare) continue;
            if (kv.key == "noitemsep" || kv.key == "nosep" || kv.key == "nolistsep") g.item_gap = 0;
            if (kv.key == "nosep" || kv.key == "nolistsep") t.take_space_due();
        }
    }
    t.open_group(std::move(g));
}

void set_list_counter_x(const std::string& name, const std::string& value) {
    static const char* const counters[] = {"enumi", "enumii", "enumiii", "enumiv"};
    for (int k = 0; k < 4; ++k)
        if (name == counters[k]) list_set_count(k, std::atoi(value.c_str()));
}

namespace {

// Before a list's first item: labels from \labelenumi .. \labelenumiv, or
// bullets from \labelitemi .. \labelitemiv, when the document defined them.
void take_defined_label() {
    if (list_open_rows.empty()) return;
    const OpenList& open = list_open_rows.back();
    if (open.items != 0 || open.kind_depth > 3) return;
    static const char* const enumerate_names[] = {"labelenumi", "labelenumii", "labelenumiii", "labelenumiv"};
    static const char* const itemize_names[] = {"labelitemi", "labelitemii", "labelitemiii", "labelitemiv"};
    if (open.kind == ListKind::enumerate) {
        const Macro* m = find_macro(enumerate_names[open.kind_depth]);
        if (m && m->params == 0) list_restyle(enumerate_style_from_label(m->body, open.style));
    } else if (open.kind == ListKind::itemize) {
        const Macro* m = find_macro(itemize_names[open.kind_depth]);
        if (m && m->params == 0) {
            const ListLevelStyle style = itemize_style_from_option("label={" + m->body + "}", open.style);
            if (!(style == open.style)) list_restyle(style);
        }
    }
}

}  // namespace

void h_list_item(Translator& t, const Command& c) {
    std::string opt;
    if (slides_fl) skip_overlay_spec(t);   // beamer's \item<2->[label]<3>
    bool has_label = optional(t, opt);
    if (slides_fl) skip_overlay_spec(t);
    std::string key;
    if (c.name == "bibitem") {
        key = trimmed(argument(t));
        bbl_head_fl_int = 0;
    }
    if (t.preamble) return;
    InlineRtf label_rtf = has_label && key.empty() ? t.inline_piece(opt) : InlineRtf{};
    if (!key.empty()) {
        bib_add(key, has_label ? std::string_view(opt) : std::string_view(),
                [&t](std::string_view latex) { return t.measured_piece(latex); });
        const BibEntry* entry = bib_find(key);
        has_label = entry && entry->own_label;   // natbib's author-year labels are numbered
        if (has_label) label_rtf = entry->label;
        // ... unless citations name authors and years: then, as LaTeX sets
        // such a list, the entries carry no label at all.
        if (!has_label && entry && !entry->year.rtf.empty() && cite_form != CiteForm::numbers) {
            has_label = true;
            label_rtf = {};
        }
        // A numbered entry shows its number as its label: "[3]".
        if (!has_label && entry) {
            has_label = true;
            label_rtf = entry->label;
        }
    }
    t.end_paragraph();
    if (!has_label) take_defined_label();
    const ListItem item = list_item(has_label);
    const ListKind kind = list_open_rows.empty() ? ListKind::itemize : list_open_rows.back().kind;
    if (kind == ListKind::enumerate && !has_label) {
        current_label_S = item.ref;
        current_kind_S = "item";
    }
    bool in_footnote = false;
    for (const Group& g : t.groups()) in_footnote = in_footnote || g.close == OnClose::footnote;
    const bool in_note = t.inline_only || in_footnote;   // notes and table cells have no list paragraphs
    if (in_note) {
        // In a cell's text each item begins a line of its own (a note's is a paragraph).
        if (t.inline_only && !in_footnote && !t.nothing_written()) t.put_line_break();
        t.start_paragraph();
        if (!item.label_rtf.empty()) {
            InlineRtf label{item.label_rtf, true, item.label_width};
            append_tab(label, {});
            t.put_piece(label);
        }
    } else {
        // A bibliography's entries are paragraphs that hang from their labels,
        // not a list of the reader's: every reader shows "[3]" as written.
        const bool bibliography = kind == ListKind::bibliography;
        // The first item takes the space the list keeps from the text before
        // it, the others the list's space between items.
        const int gap = t.top().item_gap;
        const bool first = !list_open_rows.empty() && list_open_rows.back().items == 1;
        std::string controls = gap < 0 ? "\\qj\\sa60" : "\\qj\\sa0";
        const int due = t.take_space_due();
        write_paragraph_spacing(controls, first || gap < 0 ? due : std::max(due, gap), 0);
        std::string start;
        if (bibliography && has_label && label_rtf.rtf.empty()) {
            // Author-year entries carry no label: each hangs from its first line.
            write_hanging_paragraph_start(start, paragraph_format(t, controls));
            has_label = false;
        } else {
            write_list_item_start(start, bibliography ? 0 : item.ls, item.depth,
                                  bibliography ? std::string_view() : item.label_rtf, paragraph_format(t, controls));
        }
        t.next_paragraph_start = start;
        t.start_paragraph();
    }
    if (has_label) {
        const bool description = kind == ListKind::description;
        InlineRtf shown = label_rtf;
        if (kind == ListKind::bibliography && !label_rtf.rtf.empty()) {
            shown = text_piece("[", {});
            append_piece(shown, label_rtf);
            append_text(shown, "]", {});
        }
        std::string label;
        write_own_label(label, shown.rtf, description, !description);
        if (description) shown.width.blank({});
        else shown.width.spacer(kTabPermille, {});
        t.put_rtf(label, shown.width);
    }
    if (!key.empty() && hyperlinks_fl_int) {   // where hyperref's citations lead
        std::string mark;
        write_bookmark(mark, cite_bookmark(key), "");
        t.put_mark(mark);
    }
    t.space_pending = false;
    t.swallow_space = true;
}
