#include "extended/packages/fancyhdr.h"

#include <array>
#include <optional>
#include <string_view>

#include "extended/engine/handler_args.h"
#include "extended/engine/translator.h"
#include "extended/programming/tex_state.h"
#include "extended/structure/counters.h"
#include "extended/structure/page_setup.h"
#include "extended/units/length_twips.h"
#include "input/macros.h"
#include "output/fonts.h"
#include "rtf/field.h"
#include "rtf/page.h"

namespace {

enum Slot { kLeft, kCentre, kRight };

// The fields of the head and the foot: LaTeX source, as fancyhdr's defaults
// for one-sided pages have them until the document sets them.
struct Fields {
    std::array<std::string, 3> head{"\\leftmark", "", "\\rightmark"};
    std::array<std::string, 3> foot{"", "\\thepage", ""};
    // The left (even) pages' of two-sided documents.
    std::array<std::string, 3> head_even{"\\rightmark", "", "\\leftmark"};
    std::array<std::string, 3> foot_even{"", "\\thepage", ""};
    bool head_rule = true;   // \headrulewidth: 0.4pt unless set to 0pt
};
Fields fields;

// The marks the heads and feet show (\leftmark, \rightmark), as LaTeX
// source; a chapter sets them (\chaptermark, \markboth), and its pages are a
// section of their own whose bands hold them. Reset with the fields.
struct Marks {
    std::string left, right;
    bool chapter_opening = false;   // the next bands are a chapter's: its first page is plain
};
Marks marks;

// Sets the fields a position list names ("L", "RO,LE", "C"; empty: all) on
// the odd (right) pages and the even (left) ones, or on one kind where a
// part names it.
void set_fields(std::array<std::string, 3>& odd, std::array<std::string, 3>& even, std::string_view spec,
                const std::string& text) {
    bool any = false;
    for (char ch : spec) any = any || ch == 'L' || ch == 'C' || ch == 'R' || ch == 'l' || ch == 'c' || ch == 'r';
    std::string_view rest = spec;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view part = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        const bool has_e = part.find_first_of("Ee") != std::string_view::npos;
        const bool has_o = part.find_first_of("Oo") != std::string_view::npos;
        for (auto* slots : {&odd, &even}) {
            if (slots == &odd && has_e && !has_o) continue;
            if (slots == &even && has_o && !has_e) continue;
            for (char ch : part) {
                if (ch == 'L' || ch == 'l') (*slots)[kLeft] = text;
                if (ch == 'C' || ch == 'c') (*slots)[kCentre] = text;
                if (ch == 'R' || ch == 'r') (*slots)[kRight] = text;
            }
        }
    }
    if (!any) odd = even = {text, text, text};
}

std::string band(Translator& t, const std::array<std::string, 3>& slots, bool head, bool rule,
                 BandPages pages = BandPages::all) {
    std::string text[3];
    bool empty = true;
    for (int k = 0; k < 3; ++k) {
        const std::string src = trimmed(slots[k]);
        if (!src.empty()) text[k] = t.inline_rtf(src);
        empty = empty && text[k].empty();
    }
    if (empty && !rule) return {};
    std::string out;
    write_fields_band(out, head, rule, Curfnt_S, text_width_twips(), text[kLeft], text[kCentre], text[kRight], pages);
    return out;
}

// A chapter's (or a part's) first page has the plain style
// (\thispagestyle{plain}): no head, the page number in the middle of the foot.
void add_opening_band(std::string& out) {
    if (marks.chapter_opening) write_first_page_number_band(out, Curfnt_S);
    marks.chapter_opening = false;
}

}  // namespace

bool chapter_headings() { return page_style_S == "headings" && has_chapters_fl; }

bool fancy_page_style() { return page_style_S == "fancy"; }

std::string fancy_bands_rtf(Translator& t) {
    // \renewcommand{\headrulewidth}{0pt} takes the rule away.
    bool rule = fields.head_rule;
    if (const Macro* m = find_macro("headrulewidth"); m && length_twips(trimmed(m->body)).value_or(1) == 0) rule = false;
    std::string out;
    const auto add = [&out](const std::string& piece) {
        if (!out.empty() && !piece.empty()) out += '\n';
        out += piece;
    };
    if (facing_bands()) {
        add(band(t, fields.head, true, rule, BandPages::right));
        add(band(t, fields.head_even, true, rule, BandPages::left));
        add(band(t, fields.foot, false, false, BandPages::right));
        add(band(t, fields.foot_even, false, false, BandPages::left));
    } else {
        add(band(t, fields.head, true, rule));
        add(band(t, fields.foot, false, false));
    }
    add_opening_band(out);
    return out;
}

std::string headings_bands_rtf(Translator& t) {
    // The standard classes' headings: the mark on the left in slanted
    // capitals (italic here), the page number on the right; no foot.
    std::string mark = t.inline_rtf("\\leftmark");
    if (!mark.empty()) mark = "{\\i " + mark + "}";
    std::string page;
    write_field(page, "PAGE ", "1");
    std::string out;
    if (facing_bands()) {
        // Right pages: the section's mark (none here: a chapter's pages are
        // one section) and the number; left pages: the number and the chapter's.
        write_fields_band(out, true, false, Curfnt_S, text_width_twips(), "", "", page, BandPages::right);
        write_fields_band(out, true, false, Curfnt_S, text_width_twips(), page, "", mark, BandPages::left);
    } else {
        write_fields_band(out, true, false, Curfnt_S, text_width_twips(), mark, "", page);
    }
    add_opening_band(out);
    return out;
}

bool facing_bands() {
    if (!twoside_pages()) return false;
    if (page_style_S == "headings") return has_chapters_fl;
    return fancy_page_style() && (fields.head != fields.head_even || fields.foot != fields.foot_even);
}

bool fancy_marks_shown() {
    if (chapter_headings()) return true;
    if (!fancy_page_style()) return false;
    for (const auto* slots : {&fields.head, &fields.foot})
        for (const std::string& s : *slots)
            if (s.find("\\leftmark") != std::string::npos || s.find("\\rightmark") != std::string::npos) return true;
    return false;
}

void note_chapter_marks(Translator& t, std::string_view name_command, const std::string& number,
                        const std::string& title) {
    if (const Macro* m = find_macro("chaptermark"); m && m->params == 1) {
        (void)t.inline_rtf("\\chaptermark{" + title + "}");   // its \markboth sets them
    } else {
        // fancyhdr's own: "CHAPTER 1. TITLE"; the right mark empty until a section.
        std::string head;
        if (!number.empty()) head = "\\" + std::string(name_command) + "\\ " + number + ".\\ ";
        marks.left = "\\MakeUppercase{" + head + title + "}";
        marks.right.clear();
    }
    marks.chapter_opening = true;
}

void note_plain_opening() { marks.chapter_opening = true; }

void generated_heading_marks(Translator& t, const std::string& title) {
    // \tableofcontents and its kin set both marks to their title in capitals
    // (\chapter* and \@mkboth); their pages start a section that shows them.
    if (!has_chapters_fl || t.inline_only || !fancy_marks_shown()) return;
    marks.left = marks.right = "\\MakeUppercase{" + title + "}";
    marks.chapter_opening = true;
    t.put_section_break("");
}

void reset_fancyhdr() {
    fields = Fields{};
    marks = Marks{};
}

void h_mark(Translator& t, const Command& c) {
    // \markboth{left}{right}, \markright{right}.
    if (c.name == "markboth") marks.left = argument(t);
    marks.right = argument(t);
}

void h_show_mark(Translator& t, const Command& c) {
    const std::string& mark = c.name == "leftmark" ? marks.left : marks.right;
    if (!trimmed(mark).empty()) t.put_inline(mark);
}

void h_fancy_field(Translator& t, const Command& c) {
    std::string spec;
    t.tok.read_optional(spec, kArgMax);
    const std::string text = argument(t);
    const std::string_view n = c.name;
    if (n == "fancyhf") {
        // \fancyhf[HC]{..}: H and F choose the head and the foot (neither: both).
        const bool h = spec.find('H') != std::string::npos, f = spec.find('F') != std::string::npos;
        std::string place;
        for (char ch : spec)
            if (ch != 'H' && ch != 'F') place += ch;
        if (h || !f) set_fields(fields.head, fields.head_even, place, text);
        if (f || !h) set_fields(fields.foot, fields.foot_even, place, text);
        return;
    }
    if (n == "fancyhead") return set_fields(fields.head, fields.head_even, spec, text);
    if (n == "fancyfoot") return set_fields(fields.foot, fields.foot_even, spec, text);
    // \lhead[even]{odd} ... \rfoot: one field, the same on both kinds of
    // pages unless the left pages' is given first.
    const bool head = n.substr(1) == "head";
    const auto at = static_cast<std::size_t>(n[0] == 'l' ? kLeft : n[0] == 'c' ? kCentre : kRight);
    (head ? fields.head : fields.foot)[at] = text;
    (head ? fields.head_even : fields.foot_even)[at] = spec.empty() ? text : spec;
}

void h_thepage(Translator& t, const Command&) {
    std::string field;
    write_field(field, "PAGE ", "1");
    t.put_rtf(field, text_width("1", t.font_here()));
}
