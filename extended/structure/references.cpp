// References to labels with the words of their kinds, and theorem-like environments.

#include "extended/structure/references.h"

#include <optional>
#include <vector>

#include "extended/bibliography/citations.h"
#include "extended/engine/command.h"
#include "extended/engine/handler_args.h"
#include "extended/engine/language.h"
#include "extended/engine/translator.h"
#include "extended/structure/counters.h"
#include "extended/structure/labels.h"
#include "extended/structure/ref_words.h"
#include "extended/structure/theorems.h"
#include "input/macros.h"
#include "rtf/char_format.h"
#include "rtf/field.h"
#include "rtf/text.h"
#include "state/options.h"
#include "extended/structure/structure.h"

namespace {

RefKind ref_kind(std::string_view kind) {
    struct Row { std::string_view name; RefKind kind; };
    static const Row rows[] = {
        {"appendix", RefKind::appendix}, {"chapter", RefKind::chapter}, {"equation", RefKind::equation},
        {"figure", RefKind::figure},
        {"footnote", RefKind::footnote}, {"item", RefKind::item}, {"part", RefKind::part},
        {"section", RefKind::section}, {"subsection", RefKind::subsection},
        {"subsubsection", RefKind::subsubsection}, {"table", RefKind::table},
    };
    for (const Row& row : rows)
        if (row.name == kind) return row.kind;
    return RefKind::other;
}

// A page reference: a PAGEREF field to the label's bookmark, its cached
// result the page pass 1 estimated ("??" for an unknown label), after the
// word "page" for \autopageref and \cpageref; measured in font.
InlineRtf page_reference(std::string_view name, std::string_view key, const ShownFont& font) {
    if (Pass_int == 1) note_reference_target(key);
    reference_text(key, Pass_int > 1);   // counted, and an unknown key warned of
    const LabelEntry* e = find_label(key);
    InlineRtf page;
    if (!e) {
        page = text_piece("??", font);   // a label without a number still has its page
    } else {
        const std::string number = std::to_string(e->page);
        write_field(page.rtf, "PAGEREF " + bookmark_name(key) + " \\\\h ", number);
        page.width = text_width(number, font);
    }
    if (name == "pageref" || page.rtf == "??") return page;
    const RefStyle style = name == "autopageref" ? RefStyle::autoref : RefStyle::cref;
    return ref_phrase(RefKind::page, style, language_name(), page, font);
}

InlineRtf worded_reference(std::string_view name, std::string_view key, const ShownFont& font);

// A piece as a link to the label's place, as hyperref makes it.
InlineRtf linked(std::string_view key, InlineRtf piece) {
    std::string link;
    write_internal_link(link, key, piece.rtf);
    piece.rtf = std::move(link);
    return piece;
}

// One key's reference in the command's form; with hyperref a link to the
// label's place. Measured in font.
InlineRtf one_reference(std::string_view name, std::string_view key, const ShownFont& font) {
    if (name == "pageref" || name == "autopageref" || name == "cpageref") return page_reference(name, key, font);
    InlineRtf rtf = worded_reference(name, key, font);
    if (!hyperlinks_fl_int) return rtf;
    if (Pass_int == 1) note_reference_target(key);   // the label may come later in the document
    if (!find_label(key)) return rtf;
    return linked(key, std::move(rtf));
}

// The reference's text: its number, with the words of its kind for \autoref and \cref.
InlineRtf worded_reference(std::string_view name, std::string_view key, const ShownFont& font) {
    const std::string number = reference_text(key, Pass_int > 1);
    const InlineRtf number_rtf = text_piece(number, font);
    if (name == "eqref") return text_piece("(" + number + ")", font);
    const bool worded = name == "autoref" || name == "cref" || name == "Cref" || name == "cpageref";
    if (!worded || number == "??") return number_rtf;
    const LabelEntry* e = find_label(key);
    const std::string_view kind = e ? std::string_view(e->kind) : std::string_view();
    const RefStyle style = name == "autoref" ? RefStyle::autoref : name == "Cref" ? RefStyle::Cref : RefStyle::cref;
    // A listing's and an algorithm's word is their caption's (the document
    // may rename it, \renewcommand{\lstlistingname}{Ispis}).
    std::string named;
    if (kind == "listing" || kind == "algorithm") {
        const Macro* own = find_macro(kind == "listing" ? "lstlistingname" : "algorithmname");
        if (own && own->params == 0 && !own->body.empty() && own->body.find_first_of("\\{}$%#&^_~") == std::string::npos)
            named = own->body;
        else
            named = kind == "listing" ? "Listing" : "Algorithm";
    }
    if (kind.substr(0, 8) == "theorem/" || !named.empty()) {   // the heading as \newtheorem declared it
        // \cref's word begins in lower case
        const bool lower = style == RefStyle::cref;
        InlineRtf word;
        if (named.empty()) {
            const std::string_view heading = kind.substr(8);
            const TheoremKind* declared = theorem_with_heading(heading);
            word.rtf = lower && declared && !declared->heading_lower_rtf.empty() ? declared->heading_lower_rtf
                                                                                : std::string(heading);
            if (declared) word.width = declared->heading_width;
        } else {
            if (lower && named[0] >= 'A' && named[0] <= 'Z') named[0] = static_cast<char>(named[0] - 'A' + 'a');
            word = text_piece(named, font);
        }
        append_nbsp(word, font);
        append_piece(word, number_rtf);
        return word;
    }
    return ref_phrase(ref_kind(kind), style, language_name(), number_rtf, font);
}

// cleveref's list of references: keys of one kind in a row share their word,
// in the plural, their numbers joined by ", " and " and " ("sections 1 and
// 2 and fig. 3"); nullopt where the language has no plurals here, or a key
// is unknown or of no kind (each reference then stands alone).
std::optional<InlineRtf> cref_list(std::string_view name, const std::vector<std::string>& keys, const ShownFont& font) {
    const RefStyle style = name == "Cref" ? RefStyle::Cref : RefStyle::cref;
    struct Run {
        RefKind kind;
        std::vector<InlineRtf> numbers;   // each linked where hyperref links
    };
    for (const std::string& key : keys) {
        const LabelEntry* e = find_label(key);
        if (!e || ref_plural_word(ref_kind(e->kind), style, language_name()).empty()) return std::nullopt;
    }
    std::vector<Run> runs;
    for (const std::string& key : keys) {
        const std::string number = reference_text(key, Pass_int > 1);   // counted
        const RefKind kind = ref_kind(find_label(key)->kind);
        if (hyperlinks_fl_int && Pass_int == 1) note_reference_target(key);
        InlineRtf rtf = text_piece(kind == RefKind::equation ? "(" + number + ")" : number, font);
        if (hyperlinks_fl_int) rtf = linked(key, std::move(rtf));
        if (runs.empty() || runs.back().kind != kind) runs.push_back(Run{kind, {}});
        runs.back().numbers.push_back(std::move(rtf));
    }
    const auto joined = [&font](const std::vector<InlineRtf>& items) {
        InlineRtf out;
        for (std::size_t k = 0; k < items.size(); ++k) {
            if (k > 0) append_text(out, k + 1 == items.size() ? " and " : ", ", font);
            append_piece(out, items[k]);
        }
        return out;
    };
    std::vector<InlineRtf> phrases;
    for (const Run& run : runs) {
        InlineRtf phrase = text_piece(run.numbers.size() > 1 ? ref_plural_word(run.kind, style, language_name())
                                                             : ref_word(run.kind, style, language_name()),
                                      font);
        append_nbsp(phrase, font);
        append_piece(phrase, joined(run.numbers));
        phrases.push_back(std::move(phrase));
    }
    return joined(phrases);
}

}  // namespace

void h_xref(Translator& t, const Command& c) {
    take_star(t);
    const std::string keys = argument(t);
    if (t.preamble) return;
    const ShownFont font = t.font_here();
    if (c.name == "nameref" || c.name == "Nameref") {
        // The title of the heading or caption the label names, as a link to it.
        const std::string key = trimmed(keys);
        if (Pass_int == 1) note_reference_target(key);
        const std::string number = reference_text(key, Pass_int > 1);   // counted, and an unknown key warned of
        const LabelEntry* e = find_label(key);
        const InlineRtf rtf = e && !e->title.empty() ? t.inline_piece(trimmed(e->title), false, font)
                                                     : text_piece(number, font);
        if (!e || !hyperlinks_fl_int) return t.put_piece(rtf);
        return t.put_piece(linked(key, rtf));
    }
    if (c.name == "crefrange" || c.name == "Crefrange") {
        // \crefrange{a}{b}: the first with its kind's word, a dash, the last's number.
        const std::string last = trimmed(argument(t));
        InlineRtf rtf = one_reference(c.name == "Crefrange" ? "Cref" : "cref", trimmed(keys), font);
        rtf.rtf += "\\u8211-";   // an en dash
        rtf.width.codepoint(0x2013, font);
        append_piece(rtf, one_reference("ref", last, font));
        return t.put_piece(rtf);
    }
    const std::vector<std::string> key_list = split_keys(keys);
    if ((c.name == "cref" || c.name == "Cref") && key_list.size() > 1) {
        if (const std::optional<InlineRtf> list = cref_list(c.name, key_list, font)) return t.put_piece(*list);
    }
    InlineRtf out;
    bool first = true;
    for (const std::string& key : key_list) {
        if (!first) append_text(out, ", ", font);
        first = false;
        append_piece(out, one_reference(c.name, key, font));
    }
    if (first) out = one_reference(c.name, "", font);
    t.put_piece(out);
}

// ---------------------------------------------------------------- theorems

namespace {

// A heading's RTF with its first letter in lower case, as \cref names the
// kind; "" when it begins with no capital letter.
std::string lowered_rtf(Translator& t, std::string latex) {
    const std::size_t first = latex.find_first_not_of(" \t\n");
    if (first == std::string::npos || latex[first] < 'A' || latex[first] > 'Z') return {};
    latex[first] = static_cast<char>(latex[first] - 'A' + 'a');
    return t.inline_rtf(latex);
}

}  // namespace

void h_newtheorem(Translator& t, const Command&) {
    const bool starred = t.tok.stream().peek() == '*';
    take_star(t);
    const std::string env = trimmed(argument(t));
    std::string shared, within;
    optional(t, shared);
    const std::string heading = argument(t);
    optional(t, within);
    const InlineRtf shown = t.measured_piece(heading);
    theorem_declare(env, trimmed(shared), shown.rtf, trimmed(within), starred, shown.width, lowered_rtf(t, heading));
}

void h_theoremstyle(Translator& t, const Command&) { theorem_style_S = trimmed(argument(t)); }

namespace {

TheoremKind* kind_named(std::string_view env) {
    for (TheoremKind& k : theorem_kinds)
        if (k.env == env) return &k;
    return nullptr;
}

}  // namespace

void h_declaretheorem(Translator& t, const Command&) {
    // thmtools: \declaretheorem[name=..., numberwithin=..., sibling=..., style=...]{env}
    // (or the options after the name).
    std::string opts;
    optional(t, opts);
    const std::string env = trimmed(argument(t));
    std::string after;
    if (optional(t, after)) opts += "," + after;
    std::string name = option_value(opts, "name");
    if (name.empty()) name = option_value(opts, "title");
    if (name.empty() && !env.empty()) {
        name = env;
        if (name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    }
    std::string within = option_value(opts, "numberwithin");
    if (within.empty()) within = option_value(opts, "within");
    std::string shared = option_value(opts, "sibling");
    if (shared.empty()) shared = option_value(opts, "sharenumber");
    if (shared.empty()) shared = option_value(opts, "numberlike");
    const std::string numbered = option_value(opts, "numbered");
    const std::string style = option_value(opts, "style");
    const std::string saved = theorem_style_S;
    if (!style.empty()) theorem_style_S = style;
    const InlineRtf shown = t.measured_piece(name);
    theorem_declare(env, shared, shown.rtf, within, numbered == "no", shown.width, lowered_rtf(t, name));
    theorem_style_S = saved;
}

void h_newtcbtheorem(Translator& t, const Command&) {
    // tcolorbox: \newtcbtheorem[options]{env}{title}{box options}{prefix}; env* is unnumbered.
    std::string opts;
    optional(t, opts);
    const std::string env = trimmed(argument(t));
    const std::string title_src = argument(t);
    const InlineRtf title = t.measured_piece(title_src);
    const std::string title_lower = lowered_rtf(t, title_src);
    argument(t, kArgMax);
    const std::string prefix = trimmed(argument(t));
    const std::string within = option_value(opts, "number within");
    const std::string shared = option_value(opts, "use counter from");
    const bool unnumbered = !option_value(opts, "no counter").empty();
    theorem_declare(env, shared, title.rtf, within, unnumbered, title.width, title_lower);
    theorem_declare(env + "*", "", title.rtf, "", true, title.width, title_lower);
    for (const std::string& e : {env, env + "*"})
        if (TheoremKind* k = kind_named(e)) {
            k->boxed = true;
            k->italic = false;
            k->label_prefix = prefix;
        }
}

void end_theorem_x(Translator& t, std::string_view name) {
    if (name != "proof" || theorem_find(name) || t.top().brace || t.top().env != name || t.preamble) return;
    // At the right margin of the proof's last line, where amsthm sets it
    // (after its last words when that paragraph's start has gone out); after
    // a display, on a line of its own at the right.
    if (t.in_para) {
        if (!t.put_right_tab()) t.pend_space();
    } else {
        t.top().par.align = Align::right;
        t.top().par.first = 0;
    }
    if (const Macro* own = find_macro("qedsymbol")) t.put_inline(own->body);
    else t.put_text("\u25A1");
}

bool begin_theorem_x(Translator& t, std::string_view name) {
    // A copy: the note and the title are translated below, and a theorem
    // they declare may move the table of kinds.
    const TheoremKind* found = theorem_find(name);
    TheoremKind kind_copy;
    if (found) kind_copy = *found;
    const TheoremKind* kind = found ? &kind_copy : nullptr;
    const bool proof = !kind && name == "proof";
    if (!kind && !proof) return false;
    std::string note;
    bool has_note = false;
    std::string box_label;
    if (kind && kind->boxed) {
        // tcolorbox's title and label come as two arguments.
        note = trimmed(argument(t, kArgMax));
        box_label = trimmed(argument(t));
        has_note = !note.empty();
    } else {
        has_note = optional(t, note);
    }
    t.end_paragraph();
    // The head as RTF, and what it shows (the theorem's own heading as wide
    // as in the body's font).
    ShownFont bold = t.font_here();
    bold.bold = true;
    std::string head = "{\\b ";
    TextWidth shows;
    auto text = [&](std::string_view utf8, const ShownFont& font) {
        append_text_rtf(head, utf8);
        shows.text(utf8, font);
    };
    auto piece = [&](const InlineRtf& p) {
        head += p.rtf;
        shows.then(p.width);
    };
    if (proof) {
        // A proof's note is its heading (\begin{proof}[Proof of the lemma]).
        head = "{\\i ";
        if (has_note) {
            piece(t.inline_piece(note));
        } else {
            head += proof_name_rtf(language_name());
            shows.text(proof_name(language_name()), t.font_here());
        }
        has_note = false;
    } else {
        head += kind->heading_rtf;
        shows.then(kind->heading_width);
        const std::string number = theorem_next_number(*kind, heading_number(theorem_within(*kind)));
        if (!number.empty()) {
            head += ' ';
            head += number;
            shows.text(" " + number, bold);
            current_label_S = number;
            current_kind_S = "theorem/" + kind->heading_rtf;
            if (!box_label.empty())
                record_label(kind->label_prefix.empty() ? box_label : kind->label_prefix + ":" + box_label, number,
                             current_kind_S);
        }
    }
    if (kind && kind->boxed) {
        if (has_note) {
            text(": ", bold);
            piece(t.inline_piece(note, false, bold));
        }
        head += "}";
        text(" ", t.font_here());
    } else {
        head += '}';
        if (has_note) {
            text(" (", t.font_here());
            piece(t.inline_piece(note, false, t.font_here()));
            text(")", t.font_here());
        }
        text(". ", t.font_here());
    }
    Group g = t.top();
    g.brace = false;
    g.env = std::string(name);
    g.close = OnClose::end_paragraph;
    g.tabbing = false;
    g.fmt.italic = kind && kind->italic;
    t.open_group(std::move(g));
    t.indent_next = false;   // the heading stands at the margin, as amsthm sets it
    t.start_paragraph();
    CharFormat upright = t.top().fmt;
    upright.italic = false;
    std::string rtf = "{";
    write_char_format_change(rtf, t.top().fmt, upright);
    rtf += head;
    rtf += "}";
    t.put_rtf(rtf, shows);
    t.space_pending = false;
    t.swallow_space = true;
    return true;
}
