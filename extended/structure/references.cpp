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
// word "page" for \autopageref and \cpageref.
std::string page_reference(std::string_view name, std::string_view key) {
    if (Pass_int == 1) note_reference_target(key);
    reference_text(key, Pass_int > 1);   // counted, and an unknown key warned of
    const LabelEntry* e = find_label(key);
    std::string rtf;
    if (!e) rtf = "??";                  // a label without a number still has its page
    else write_field(rtf, "PAGEREF " + bookmark_name(key) + " \\\\h ", std::to_string(e->page));
    if (name == "pageref" || rtf == "??") return rtf;
    const RefStyle style = name == "autopageref" ? RefStyle::autoref : RefStyle::cref;
    return ref_phrase_rtf(RefKind::page, style, language_name(), rtf);
}

std::string worded_reference(std::string_view name, std::string_view key);

// One key's reference in the command's form; with hyperref a link to the
// label's place, as hyperref makes it.
std::string one_reference(std::string_view name, std::string_view key) {
    if (name == "pageref" || name == "autopageref" || name == "cpageref") return page_reference(name, key);
    std::string rtf = worded_reference(name, key);
    if (!hyperlinks_fl_int) return rtf;
    if (Pass_int == 1) note_reference_target(key);   // the label may come later in the document
    if (!find_label(key)) return rtf;
    std::string link;
    write_internal_link(link, key, rtf);
    return link;
}

// The reference's text: its number, with the words of its kind for \autoref and \cref.
std::string worded_reference(std::string_view name, std::string_view key) {
    const std::string number = reference_text(key, Pass_int > 1);
    std::string number_rtf;
    append_text_rtf(number_rtf, number);
    if (name == "eqref") return "(" + number_rtf + ")";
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
            append_text_rtf(named, own->body);
        else
            named = kind == "listing" ? "Listing" : "Algorithm";
    }
    if (kind.substr(0, 8) == "theorem/" || !named.empty()) {   // the heading as \newtheorem declared it
        std::string word = named.empty() ? std::string(kind.substr(8)) : named;
        if (style == RefStyle::cref && !word.empty() && word[0] >= 'A' && word[0] <= 'Z')
            word[0] = static_cast<char>(word[0] - 'A' + 'a');
        return word + "\\~" + number_rtf;
    }
    return ref_phrase_rtf(ref_kind(kind), style, language_name(), number_rtf);
}

// cleveref's list of references: keys of one kind in a row share their word,
// in the plural, their numbers joined by ", " and " and " ("sections 1 and
// 2 and fig. 3"); nullopt where the language has no plurals here, or a key
// is unknown or of no kind (each reference then stands alone).
std::optional<std::string> cref_list(std::string_view name, const std::vector<std::string>& keys) {
    const RefStyle style = name == "Cref" ? RefStyle::Cref : RefStyle::cref;
    struct Run {
        RefKind kind;
        std::vector<std::string> numbers;   // each as RTF, linked where hyperref links
    };
    for (const std::string& key : keys) {
        const LabelEntry* e = find_label(key);
        if (!e || ref_plural_word_rtf(ref_kind(e->kind), style, language_name()).empty()) return std::nullopt;
    }
    std::vector<Run> runs;
    for (const std::string& key : keys) {
        const std::string number = reference_text(key, Pass_int > 1);   // counted
        const RefKind kind = ref_kind(find_label(key)->kind);
        if (hyperlinks_fl_int && Pass_int == 1) note_reference_target(key);
        std::string rtf;
        if (kind == RefKind::equation) rtf += '(';
        append_text_rtf(rtf, number);
        if (kind == RefKind::equation) rtf += ')';
        if (hyperlinks_fl_int) {
            std::string link;
            write_internal_link(link, key, rtf);
            rtf = std::move(link);
        }
        if (runs.empty() || runs.back().kind != kind) runs.push_back(Run{kind, {}});
        runs.back().numbers.push_back(std::move(rtf));
    }
    const auto joined = [](const std::vector<std::string>& items) {
        std::string out;
        for (std::size_t k = 0; k < items.size(); ++k) {
            if (k > 0) out += k + 1 == items.size() ? " and " : ", ";
            out += items[k];
        }
        return out;
    };
    std::vector<std::string> phrases;
    for (const Run& run : runs) {
        const std::string word = run.numbers.size() > 1 ? ref_plural_word_rtf(run.kind, style, language_name())
                                                        : ref_word_rtf(run.kind, style, language_name());
        phrases.push_back(word + "\\~" + joined(run.numbers));
    }
    return joined(phrases);
}

}  // namespace

void h_xref(Translator& t, const Command& c) {
    take_star(t);
    const std::string keys = argument(t);
    if (t.preamble) return;
    if (c.name == "nameref" || c.name == "Nameref") {
        // The title of the heading or caption the label names, as a link to it.
        const std::string key = trimmed(keys);
        if (Pass_int == 1) note_reference_target(key);
        const std::string number = reference_text(key, Pass_int > 1);   // counted, and an unknown key warned of
        const LabelEntry* e = find_label(key);
        std::string rtf;
        if (e && !e->title.empty()) rtf = t.inline_rtf(trimmed(e->title));
        else append_text_rtf(rtf, number);
        if (!e || !hyperlinks_fl_int) return t.put_rtf(rtf);
        std::string link;
        write_internal_link(link, key, rtf);
        return t.put_rtf(link);
    }
    if (c.name == "crefrange" || c.name == "Crefrange") {
        // \crefrange{a}{b}: the first with its kind's word, a dash, the last's number.
        const std::string last = trimmed(argument(t));
        std::string rtf = one_reference(c.name == "Crefrange" ? "Cref" : "cref", trimmed(keys));
        rtf += "\\u8211-";
        rtf += one_reference("ref", last);
        return t.put_rtf(rtf);
    }
    const std::vector<std::string> key_list = split_keys(keys);
    if ((c.name == "cref" || c.name == "Cref") && key_list.size() > 1) {
        if (const std::optional<std::string> list = cref_list(c.name, key_list)) return t.put_rtf(*list);
    }
    std::string out;
    bool first = true;
    for (const std::string& key : key_list) {
        if (!first) out += ", ";
        first = false;
        out += one_reference(c.name, key);
    }
    if (first) out = one_reference(c.name, "");
    t.put_rtf(out);
}

// ---------------------------------------------------------------- theorems

void h_newtheorem(Translator& t, const Command&) {
    const bool starred = t.tok.stream().peek() == '*';
    take_star(t);
    const std::string env = trimmed(argument(t));
    std::string shared, within;
    optional(t, shared);
    const std::string heading = argument(t);
    optional(t, within);
    theorem_declare(env, trimmed(shared), t.inline_rtf(heading), trimmed(within), starred);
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
    theorem_declare(env, shared, t.inline_rtf(name), within, numbered == "no");
    theorem_style_S = saved;
}

void h_newtcbtheorem(Translator& t, const Command&) {
    // tcolorbox: \newtcbtheorem[options]{env}{title}{box options}{prefix}; env* is unnumbered.
    std::string opts;
    optional(t, opts);
    const std::string env = trimmed(argument(t));
    const std::string title = t.inline_rtf(argument(t));
    argument(t, kArgMax);
    const std::string prefix = trimmed(argument(t));
    const std::string within = option_value(opts, "number within");
    const std::string shared = option_value(opts, "use counter from");
    const bool unnumbered = !option_value(opts, "no counter").empty();
    theorem_declare(env, shared, title, within, unnumbered);
    theorem_declare(env + "*", "", title, "", true);
    for (const std::string& e : {env, env + "*"})
        if (TheoremKind* k = kind_named(e)) {
            k->boxed = true;
            k->italic = false;
            k->label_prefix = prefix;
        }
}

void end_theorem_x(Translator& t, std::string_view name) {
    if (name != "proof" || theorem_find(name) || t.top().brace || t.top().env != name || t.preamble) return;
    // After the proof's last words; after a display, on a line of its own at
    // the right, where amsthm sets it.
    if (t.in_para) {
        t.pend_space();
    } else {
        t.top().par.align = Align::right;
        t.top().par.first = 0;
    }
    if (const Macro* own = find_macro("qedsymbol")) t.put_rtf(t.inline_rtf(own->body));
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
    std::string head = "{\\b ";
    if (proof) {
        // A proof's note is its heading (\begin{proof}[Proof of the lemma]).
        head = "{\\i ";
        head += has_note ? t.inline_rtf(note) : proof_name_rtf(language_name());
        has_note = false;
    } else {
        head += kind->heading_rtf;
        const std::string number = theorem_next_number(*kind, heading_number(theorem_within(*kind)));
        if (!number.empty()) {
            head += ' ';
            head += number;
            current_label_S = number;
            current_kind_S = "theorem/" + kind->heading_rtf;
            if (!box_label.empty())
                record_label(kind->label_prefix.empty() ? box_label : kind->label_prefix + ":" + box_label, number,
                             current_kind_S);
        }
    }
    if (kind && kind->boxed) {
        head += has_note ? ": " + t.inline_rtf(note) + "}" : std::string("}");
        head += " ";
    } else {
        head += '}';
        if (has_note) head += " (" + t.inline_rtf(note) + ")";
        head += ". ";
    }
    Group g = t.top();
    g.brace = false;
    g.env = std::string(name);
    g.close = OnClose::end_paragraph;
    g.tabbing = false;
    g.fmt.italic = kind && kind->italic;
    t.open_group(std::move(g));
    t.start_paragraph();
    CharFormat upright = t.top().fmt;
    upright.italic = false;
    std::string rtf = "{";
    write_char_format_change(rtf, t.top().fmt, upright);
    rtf += head;
    rtf += "}";
    t.put_rtf(rtf);
    t.space_pending = false;
    t.swallow_space = true;
    return true;
}
