/*
 * Turns structure commands (lists, footnotes, links, references, theorems, citations, title block,
 * contents) into RTF. The work is spread over two passes: pass 1 gathers the sources of headings,
 * captions and footnote texts, and pass 2 writes them where they belong, even before the place
 * they came from. Marks and texts are paired by their order, so reset_structure_x must run before
 * a document and structure_pass_start_x before each pass. Handlers with arguments take them from
 * the input in the preamble too, where they write nothing. Finished RTF goes to the translator
 * through put_rtf or put_block, while lists, theorems and generated headings open groups on it.
 */
#include "extended/structure.h"

#include <cstdio>
#include <ctime>

#include "driver/options.h"
#include "driver/passes.h"
#include "extended/citations.h"
#include "extended/counters.h"
#include "extended/handlers.h"
#include "extended/labels.h"
#include "extended/language.h"
#include "extended/ref_words.h"
#include "extended/theorems.h"
#include "extended/translate.h"
#include "extended/translator.h"
#include "input/safe_path.h"
#include "rtf/char_format.h"
#include "rtf/field.h"
#include "rtf/footnote.h"
#include "rtf/list.h"
#include "rtf/paragraph.h"
#include "rtf/text.h"
#include "rtf/title.h"

// The three contents lists and footnotetext_sources are filled in pass 1 and read in pass 2, so
// structure_pass_start_x leaves them alone.
std::vector<ContentsSource> contents_headings;   // numbered headings, in their order
std::vector<ContentsSource> contents_figures;    // captions of figures
std::vector<ContentsSource> contents_tables;     // captions of tables
std::vector<std::string> footnotetext_sources;   // \footnotetext texts of pass 1, in their order
int footnotemarks_int = 0;                       // \footnotemark (no number given) met in this pass
int footnotetexts_int = 0;                       // \footnotetext met in this pass
int citations_int = 0;                           // citations met in this pass
std::string title_S;                             // \title's source
std::string author_S;                            // \author's source
std::string date_S;                              // \date's source
int date_given_fl_int = 0;                       // \date was given (else \maketitle writes \today)

namespace {

int contents_requests = 0;                       // \tableofcontents and the lists met in pass 1
int bbl_read_fl = 0;                             // the .bbl file was read in this pass
int generating_fl = 0;                           // a title block or table is being written: inside, none is written again
int pairing_fl = 0;                              // a \footnotemark's note is being written: marks inside it stay marks

// The mark and text counters are indexes into footnotetext_sources, so they must start from 0 in
// both passes; otherwise mark k of pass 2 would look up the wrong text.
void reset_pass_counts() {
    generating_fl = 0;
    pairing_fl = 0;
    footnotemarks_int = 0;
    footnotetexts_int = 0;
    citations_int = 0;
    bbl_read_fl = 0;
}

}  // namespace

void reset_structure_x() {
    reset_list_plan();
    reset_theorems();
    reset_citations();
    contents_headings.clear();
    contents_figures.clear();
    contents_tables.clear();
    footnotetext_sources.clear();
    title_S.clear();
    author_S.clear();
    date_S.clear();
    date_given_fl_int = 0;
    contents_requests = 0;
    reset_pass_counts();
}

void structure_pass_start_x(int pass) {
    // Pass 2 goes through the list plan of pass 1 again from its start; in pass 1 there is no plan
    // yet to go back in.
    if (pass > 1) rewind_list_plan();
    rewind_theorem_counters();
    reset_pass_counts();
}

bool structure_needs_second_pass_x() {
    // To be asked after pass 1 and before the next structure_pass_start_x, which sets
    // citations_int and footnotemarks_int back to 0. Each condition stands for output that may
    // depend on something further on: a mark on its \footnotetext, a table of contents on later
    // headings, a citation on the bibliography.
    return !list_specs.empty() || citations_int > 0 || contents_requests > 0 || footnotemarks_int > 0 ||
           !bib_entries.empty();
}

void write_structure_header_x(std::string& out) { write_list_table(out, list_specs); }

namespace {

std::string trimmed(std::string_view s) {
    const std::size_t a = s.find_first_not_of(" \t\n\r");
    // Blank or empty input ends here, since substr would throw on npos. For " a b\n" a is 1 and b
    // is 3, so three characters from 1 are kept: "a b".
    if (a == std::string_view::npos) return {};
    const std::size_t b = s.find_last_not_of(" \t\n\r");
    return std::string(s.substr(a, b - a + 1));
}

// Whether the argument was cut at max is not passed on; callers get the shortened text.
std::string argument(Translator& t, std::size_t max = kArgMax) {
    bool cut = false;
    return t.tok.read_argument(max, cut);
}

bool optional(Translator& t, std::string& text) { return t.tok.read_optional(text, kArgMax); }

void take_star(Translator& t) {
    // No blanks are skipped here: the star counts only when it is the very next character.
    if (t.tok.stream().peek() == '*') t.tok.stream().get();
}

// The babel name of the document's language, for the reference words.
std::string_view language_name() {
    switch (xlang) {
    case XLang::croatian: return "croatian";
    case XLang::serbian: return "serbian";
    case XLang::serbian_cyrillic: return "serbianc";
    case XLang::slovene: return "slovene";
    case XLang::bosnian: return "bosnian";
    case XLang::english: return "english";
    }
    return "english";
}

// The source with the commands that must not be repeated where a title is
// written again (\label, \footnote, \index and their arguments) taken out.
std::string without_notes(std::string_view src) {
    // \thanks goes too: title_line collects those notes from the same source with thanks_of and
    // writes them after the text.
    static const std::string_view dropped[] = {"\\label", "\\footnote", "\\index", "\\thanks"};
    std::string out;
    std::size_t i = 0;
    while (i < src.size()) {
        bool hit = false;
        for (std::string_view d : dropped) {
            if (src.compare(i, d.size(), d) != 0) continue;
            const std::size_t after = i + d.size();
            // A letter after the match means a longer command name: \footnotemark begins with
            // \footnote but is kept.
            if (after < src.size() && ((src[after] >= 'a' && src[after] <= 'z') || (src[after] >= 'A' && src[after] <= 'Z')))
                continue;
            std::size_t j = after;
            while (j < src.size() && src[j] == ' ') ++j;
            if (j < src.size() && src[j] == '[') {
                while (j < src.size() && src[j] != ']') ++j;
                if (j < src.size()) ++j;
            }
            if (j < src.size() && src[j] == '{') {
                int depth = 0;
                // Depth is 1 after the first brace, and the loop ends where it is back at 0. A
                // backslash takes the next character with it, so "\}" closes nothing. In
                // "A\label{x}B" the match is at 1, the brace at 7 and its partner at 9; i becomes
                // 10 and "AB" is left. An unclosed group drops the rest of the source.
                for (; j < src.size(); ++j) {
                    if (src[j] == '\\' && j + 1 < src.size()) {
                        ++j;
                        continue;
                    }
                    if (src[j] == '{') ++depth;
                    if (src[j] == '}' && --depth == 0) {
                        ++j;
                        break;
                    }
                }
            }
            i = j;
            hit = true;
            break;
        }
        if (!hit) out += src[i++];
    }
    return out;
}

// The next argument's source, left in the input: "{...}" is read and put back.
std::string peek_argument(Translator& t) {
    // Without a brace the result is empty and the argument stays in the input, though the blanks
    // before it are gone.
    if (t.tok.skip_blanks() != '{') return {};
    t.tok.stream().get();
    bool cut = false;
    std::string src = t.tok.read_group(kArgMax, false, cut);
    // read_group keeps neither brace, so both are added again for the handler that reads the
    // argument next. unread does not count as an expansion, so this cannot be refused.
    t.tok.stream().unread("{" + src + "}");
    return src;
}

// The base font and spacing that list items and title lines start with.
std::string paragraph_format(Translator& t, std::string_view controls) {
    std::string out(controls);
    write_base_font(out, t.lang_code());
    return out;
}

// An address argument as typed: "%" and "#" are characters of it, not a
// comment or a parameter. Braces nest; a line end or the bound ends it.
std::string raw_address(Translator& t) {
    // The characters come straight from the stream, because the tokenizer would take "%" as the
    // start of a comment.
    CharStream& in = t.tok.stream();
    std::string out;
    if (t.tok.skip_blanks() != '{') {
        bool cut = false;
        return t.tok.read_argument(kArgMax, cut);     // a single token
    }
    in.get();
    int depth = 1;
    while (out.size() < kArgMax) {
        const int c = in.peek();
        // The line end is only peeked at, so it stays in the input when an address is left open.
        if (c < 0 || c == '\n') break;
        in.get();
        // A backslash pair is kept whole, so "\{" and "\}" do not change the depth; unescaped_url
        // later decides which backslashes go.
        if (c == '\\' && in.peek() >= 0 && in.peek() != '\n') {
            out += static_cast<char>(c);
            out += static_cast<char>(in.get());
            continue;
        }
        if (c == '{') ++depth;
        // The opening brace was counted before the loop, so the partner of that brace is taken but
        // not kept: "{a{b}c}" gives "a{b}c".
        if (c == '}' && --depth == 0) break;
        out += static_cast<char>(c);
    }
    return out;
}

// LaTeX's \url and \href addresses: "\#", "\%", "\_", "\&", "\~" stand for the character.
std::string unescaped_url(std::string_view src) {
    std::string out;
    for (std::size_t i = 0; i < src.size(); ++i) {
        // Stepping over the backslash lets the next lines copy the character after it: "a\%20b"
        // becomes "a%20b". A backslash before any character outside this set stays.
        if (src[i] == '\\' && i + 1 < src.size() && std::string_view("#%_&~$").find(src[i + 1]) != std::string_view::npos)
            ++i;
        if (src[i] == '\n' || src[i] == '\r') continue;
        out += src[i];
    }
    return trimmed(out);
}

// A footnote whose text is a short LaTeX source (\thanks, a paired \footnotetext).
std::string footnote_rtf(Translator& t, std::string_view src) {
    std::string out;
    write_footnote_open(out, t.lang_code());
    out += t.inline_rtf(src);
    write_footnote_close(out);
    return out;
}

}  // namespace

// Writes an unnumbered heading that comes from a command and not from a sectioning title: the
// paragraph is started first, then the text goes into a group of its own.
void write_generated_heading_x(Translator& t, const char* text) {
    t.end_paragraph();
    const int size = has_chapters_fl ? 40 : 32;
    t.start_heading(0, size, has_chapters_fl);
    Group g = t.top();
    g.brace = true;
    g.env.clear();
    // The group is a copy of the current one, so its character format is reset first; an italic or
    // coloured context would otherwise show in the heading.
    g.fmt = CharFormat{};
    g.fmt.bold = true;
    g.fmt.size = size;
    // Closing the group ends the heading's paragraph, so callers can go on with their own block at
    // once.
    g.close = OnClose::end_paragraph;
    t.open_group(std::move(g));
    t.put_text(text);
    t.close_group();
}

// ---------------------------------------------------------------- lists

void begin_list_x(Translator& t, std::string_view name, ListKind kind) {
    // Opens a list environment: takes its options, begins the list in the list plan and opens a
    // group that holds its indent until the environment is closed.
    std::string option, ignored;
    // The first option matters for enumerate alone; for other kinds it is read and dropped, as are
    // further options, so that they do not show up as text.
    if (optional(t, option)) {
        while (optional(t, ignored)) {
        }
    }
    t.end_paragraph();
    // The list is begun before list_depth() is asked below, so that the depth stored in the group
    // is that of the new list. The indent takes a level counted from 0, hence the depth less 1.
    list_begin(kind, kind == ListKind::enumerate ? option : std::string());
    Group g = t.top();
    g.brace = false;
    g.env = std::string(name);
    g.close = OnClose::end_paragraph;
    g.tabbing = false;
    g.list_kind = kind == ListKind::itemize ? 'i' : kind == ListKind::enumerate ? 'e' : kind == ListKind::description ? 'd' : 'b';
    g.list_depth = list_depth();
    g.par.left = list_left_indent(list_depth() - 1);
    g.par.first = 0;
    t.open_group(std::move(g));
}

// Serves \item and \bibitem. The label and key are read before the preamble test; the item then
// starts either a list paragraph or, in notes and table cells, plain text with its label in front.
void h_list_item(Translator& t, const Command& c) {
    std::string opt;
    bool has_label = optional(t, opt);
    std::string key;
    if (c.name == "bibitem") key = trimmed(argument(t));
    if (t.preamble) return;
    std::string label_rtf = has_label ? t.inline_rtf(opt) : std::string();
    if (!key.empty()) {
        bib_add(key, label_rtf);
        // For \bibitem the stored entry decides from here on: has_label says whether its own label
        // is shown, and without one the item takes a number from the list although "[...]" was
        // given.
        const BibEntry* entry = bib_find(key);
        has_label = entry && entry->own_label;   // natbib's author-year labels are numbered
        if (has_label) label_rtf = entry->label;
    }
    t.end_paragraph();
    const ListItem item = list_item(has_label);
    // An item outside any list is treated as one of itemize.
    const ListKind kind = list_open_rows.empty() ? ListKind::itemize : list_open_rows.back().kind;
    // Makes the item the target of a following \label. An item with its own label has no number,
    // so the earlier target stays.
    if (kind == ListKind::enumerate && !has_label) {
        current_label_S = item.ref;
        current_kind_S = "item";
    }
    bool in_note = t.inline_only;               // notes and table cells have no list paragraphs
    // The footnote may be several groups further out, for example around a list inside the note,
    // so the whole stack is searched and not just its top.
    for (const Group& g : t.groups()) in_note = in_note || g.close == OnClose::footnote;
    if (in_note) {
        t.start_paragraph();
        if (!item.label_rtf.empty()) t.put_rtf(item.label_rtf + "\\tab ");
    } else {
        std::string start;
        write_list_item_start(start, item.ls, item.depth, item.label_rtf, paragraph_format(t, "\\qj\\sa60"));
        // The list start is handed over before start_paragraph, so that the paragraph begins with
        // it and not with the usual settings.
        t.next_paragraph_start = start;
        t.start_paragraph();
    }
    if (has_label) {
        std::string label;
        // A label from "[...]" follows the item start as text. In a bibliography it gets brackets,
        // so "Knu84" becomes "[Knu84]"; a description label goes without them and sets the other
        // of the two flags.
        const bool description = kind == ListKind::description;
        write_own_label(label, kind == ListKind::bibliography ? "[" + label_rtf + "]" : label_rtf, description,
                        !description);
        t.put_rtf(label);
    }
    // Blanks between \item and its text must not show after the label.
    t.space_pending = false;
    t.swallow_space = true;
}

// ---------------------------------------------------------------- footnotes

void h_footnotemark(Translator& t, const Command&) {
    std::string number;
    const bool given = optional(t, number);
    if (t.preamble) return;
    // A mark with a number of its own, as \footnotemark[3], is written as it stands; it is neither
    // counted nor paired, so it does not shift the pairs of the others.
    if (given) {
        std::string mark;
        write_footnote_mark(mark, trimmed(number));
        t.put_rtf(mark);
        return;
    }
    // k counts from 0: the first mark has k = 0, shows "1" and belongs to footnotetext_sources[0].
    const std::size_t k = static_cast<std::size_t>(footnotemarks_int++);
    // The texts are complete only after pass 1. While such a note is written, pairing_fl makes a
    // mark inside it fall through to the plain number, so that no footnote is opened within a
    // footnote.
    if (Pass_int > 1 && k < footnotetext_sources.size() && !pairing_fl) {
        pairing_fl = 1;
        const std::string note = footnote_rtf(t, footnotetext_sources[k]);   // the note where its mark stands
        pairing_fl = 0;
        t.put_rtf(note);
        return;
    }
    std::string mark;
    write_footnote_mark(mark, std::to_string(k + 1));
    t.put_rtf(mark);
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
    // The text is stored and also left in the input, because h_footnote below still has to read it
    // in this pass. An entry is added even when it is empty, so that the index stays equal to k.
    if (Pass_int == 1) footnotetext_sources.push_back(peek_argument(t));
    // footnotemarks_int holds the marks met so far in this pass. With one mark followed by two
    // texts, text 0 was written at the mark and is skipped here (0 < 1); text 1 has no mark and
    // becomes an ordinary footnote below.
    if (Pass_int > 1 && k < static_cast<std::size_t>(footnotemarks_int)) {
        std::string ignored;
        while (optional(t, ignored)) {
        }
        argument(t);                            // written already, at its mark
        return;
    }
    h_footnote(t, c);
}

// ---------------------------------------------------------------- links

void h_url(Translator& t, const Command&) {
    const std::string url = unescaped_url(raw_address(t));
    if (t.preamble || url.empty()) return;
    // The link text keeps the format around it, apart from the fixed flag; the change is written
    // from the current format to this copy.
    CharFormat fixed = t.top().fmt;
    fixed.fixed = true;
    std::string text;
    write_char_format_change(text, t.top().fmt, fixed);
    text += url_text_rtf(url);
    std::string out;
    write_hyperlink(out, url, text);
    t.put_rtf(out);
}

void h_href(Translator& t, const Command&) {
    std::string ignored;
    optional(t, ignored);
    // The address must be read raw and before the text: taken as an ordinary argument, "%20" in it
    // would start a comment and swallow the rest of the line.
    const std::string url = unescaped_url(raw_address(t));
    const std::string src = argument(t);
    if (t.preamble) return;
    std::string out;
    write_hyperlink(out, url, t.inline_rtf(src));
    t.put_rtf(out);
}

void h_hyperlink(Translator& t, const Command&) {
    // The name is trimmed here and in h_hypertarget alike, so that blanks inside the braces do not
    // keep a link from its bookmark.
    const std::string name = trimmed(argument(t));
    const std::string src = argument(t);
    if (t.preamble) return;
    std::string out;
    write_internal_link(out, name, t.inline_rtf(src));
    t.put_rtf(out);
}

void h_hypertarget(Translator& t, const Command&) {
    const std::string name = trimmed(argument(t));
    const std::string src = argument(t);
    if (t.preamble) return;
    std::string out;
    write_bookmark(out, name, t.inline_rtf(src));
    t.put_rtf(out);
}

// ---------------------------------------------------------------- cross-references

namespace {

RefKind ref_kind(std::string_view kind) {
    struct Row { std::string_view name; RefKind kind; };
    static const Row rows[] = {
        {"chapter", RefKind::chapter}, {"equation", RefKind::equation}, {"figure", RefKind::figure},
        {"footnote", RefKind::footnote}, {"item", RefKind::item}, {"part", RefKind::part},
        {"section", RefKind::section}, {"subsection", RefKind::subsection},
        {"subsubsection", RefKind::subsubsection}, {"table", RefKind::table},
    };
    for (const Row& row : rows)
        if (row.name == kind) return row.kind;
    // Also the answer for an empty kind, which one_reference passes when the key has no label
    // entry.
    return RefKind::other;
}

// One key's reference in the command's form.
std::string one_reference(std::string_view name, std::string_view key) {
    // Pass 1 cannot know labels that stand further on, so the flag telling that the labels are
    // complete is set from pass 2.
    const std::string number = reference_text(key, Pass_int > 1);
    std::string number_rtf;
    append_text_rtf(number_rtf, number);
    if (name == "eqref") return "(" + number_rtf + ")";
    const bool worded = name == "autoref" || name == "cref" || name == "Cref" || name == "cpageref";
    if (!worded || number == "??") return number_rtf;
    const LabelEntry* e = find_label(key);
    const std::string_view kind = e ? std::string_view(e->kind) : std::string_view();
    const RefStyle style = name == "autoref" ? RefStyle::autoref : name == "Cref" ? RefStyle::Cref : RefStyle::cref;
    // begin_theorem_x puts this prefix of 8 characters in front of the heading. For
    // "theorem/Lemma" with number 2, \autoref gives "Lemma\~2" and \cref "lemma\~2", where "\~" is
    // RTF's non-breaking space. Only a first letter from A to Z is lowered, so a heading that
    // begins with an RTF control is left intact.
    if (kind.substr(0, 8) == "theorem/") {                 // the heading as \newtheorem declared it
        std::string word(kind.substr(8));
        if (style == RefStyle::cref && !word.empty() && word[0] >= 'A' && word[0] <= 'Z')
            word[0] = static_cast<char>(word[0] - 'A' + 'a');
        return word + "\\~" + number_rtf;
    }
    return ref_phrase_rtf(ref_kind(kind), style, language_name(), number_rtf);
}

}  // namespace

void h_xref(Translator& t, const Command& c) {
    take_star(t);
    const std::string keys = argument(t);
    if (t.preamble) return;
    std::string out;
    bool first = true;
    for (const std::string& key : split_keys(keys)) {
        if (!first) out += ", ";
        first = false;
        out += one_reference(c.name, key);
    }
    // No key was found in the argument; the command still gets one reference, with an empty key,
    // so that it does not vanish from the text.
    if (first) out = one_reference(c.name, "");
    t.put_rtf(out);
}

// ---------------------------------------------------------------- theorems

void h_newtheorem(Translator& t, const Command&) {
    // The star is looked at before take_star, which takes it without telling whether it was there.
    const bool starred = t.tok.stream().peek() == '*';
    take_star(t);
    const std::string env = trimmed(argument(t));
    std::string shared, within;
    // The optional arguments differ by place: the one before the heading names the environment
    // whose counter is shared, the one after it the counter that numbers run within.
    optional(t, shared);
    const std::string heading = argument(t);
    optional(t, within);
    // There is no preamble test, because declarations normally stand there. The heading becomes
    // RTF now, and its later uses take it in that form.
    theorem_declare(env, trimmed(shared), t.inline_rtf(heading), trimmed(within), starred);
}

void h_theoremstyle(Translator& t, const Command&) { theorem_style_S = trimmed(argument(t)); }

// Opens a theorem-like environment with its heading. False comes back before anything is read or
// written when the name is neither declared nor "proof", so the caller can still treat it as
// something else. A declared "proof" goes before the built-in one.
bool begin_theorem_x(Translator& t, std::string_view name) {
    const TheoremKind* kind = theorem_find(name);
    const bool proof = !kind && name == "proof";
    if (!kind && !proof) return false;
    std::string note;
    const bool has_note = optional(t, note);
    t.end_paragraph();
    std::string head = "{\\b ";
    if (proof) {
        head = "{\\i ";
        head += proof_name_rtf(language_name());
    } else {
        head += kind->heading_rtf;
        // An unnumbered kind gives an empty number; the target of \label then stays what it was
        // before.
        const std::string number = theorem_next_number(*kind, heading_number(theorem_within(*kind)));
        if (!number.empty()) {
            head += ' ';
            head += number;
            current_label_S = number;
            current_kind_S = "theorem/" + kind->heading_rtf;
        }
    }
    head += '}';
    // The note stands outside the bold or italic group. A kind "Lemma" with number 2 and the note
    // "Zorn" gives "{\b Lemma 2} (Zorn). ".
    if (has_note) head += " (" + t.inline_rtf(note) + ")";
    head += ". ";
    Group g = t.top();
    g.brace = false;
    g.env = std::string(name);
    g.close = OnClose::end_paragraph;
    g.tabbing = false;
    // Set for upright kinds and proofs as well, so that they do not inherit italics from the text
    // around them.
    g.fmt.italic = kind && kind->italic;
    t.open_group(std::move(g));
    t.start_paragraph();
    // The body's group is open by now and may be italic, so the heading gets an inner group that
    // switches italics off first. Its closing brace brings the body's format back, and a proof's
    // own "\i" still works inside it.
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

// ---------------------------------------------------------------- citations and the bibliography

void h_citation(Translator& t, const Command&) {
    take_star(t);
    std::string first, second;
    // One option is the text after the citation, two are the texts before and after it: \cite[p.
    // 5]{k} gives post "p. 5", while \cite[see][p. 5]{k} gives pre "see" and post "p. 5".
    const bool has_first = optional(t, first);
    const bool has_second = has_first && optional(t, second);
    const std::string keys = argument(t);
    if (t.preamble) return;
    ++citations_int;
    const std::string pre = has_second ? first : std::string();
    const std::string post = has_second ? second : has_first ? first : std::string();
    std::vector<std::string> unknown;
    const std::string text = cite_text(keys, pre.empty() ? pre : t.inline_rtf(pre),
                                       post.empty() ? post : t.inline_rtf(post), unknown);
    // In pass 1 a key may be unknown just because the bibliography comes later, so warnings wait
    // for pass 2.
    if (Pass_int > 1)
        for (const std::string& key : unknown) {
            bool warned = false;
            for (const std::string& seen : bib_unknown_keys) warned = warned || seen == key;
            // One warning per key, and no more once kLabelsMax keys are noted; this also bounds
            // the search through the list.
            if (warned || bib_unknown_keys.size() >= kLabelsMax) continue;
            bib_unknown_keys.push_back(key);
            std::fprintf(stdout, "Warning: citation of undefined key %.256s\n", key.c_str());
        }
    t.put_rtf(text);
}

void h_bibliography_x(Translator& t, const Command& c) {
    if (c.name == "bibliography") argument(t);
    else {
        std::string ignored;
        while (optional(t, ignored)) {
        }
    }
    if (t.preamble || bbl_read_fl) return;
    // Set before the file is looked for, so a second bibliography command in this pass neither
    // repeats the list nor tries a failed file again. It also stops such a command inside the .bbl
    // from reading the file into itself.
    bbl_read_fl = 1;
    // The .bbl of a previous LaTeX run is named after the main document.
    std::string base(infile_S);
    // "docs/paper.tex" becomes "paper.tex" and then "paper", so "paper.bbl" is looked for. A name
    // that is nothing but ".tex" is not shortened to an empty one.
    const std::size_t slash = base.rfind('/');
    if (slash != std::string::npos) base.erase(0, slash + 1);
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ".tex") == 0) base.resize(base.size() - 4);
    std::string path;
    const PathVerdict v = resolve_inside(document_folder(), base + ".bbl", path);
    if (v != PathVerdict::ok) {
        // The same lookup runs again in pass 2, so the warning is kept to pass 1.
        if (Pass_int == 1)
            std::fprintf(stdout, "Warning: no %.300s.bbl beside the document; its citations are not numbered\n",
                         base.c_str());
        return;
    }
    std::FILE* fp = std::fopen(path.c_str(), "rb");
    if (!fp) return;
    std::string text;
    // The size is tested before each block of 16384 bytes, so the text may pass the bound of 1 <<
    // 24 by less than one block; anything beyond that is left unread.
    char block[1 << 14];
    std::size_t n;
    while (text.size() < (std::size_t{1} << 24) && (n = std::fread(block, 1, sizeof block, fp)) > 0) text.append(block, n);
    std::fclose(fp);
    // The text read here served to tell the two formats apart. In this one input_file reads the
    // file again, so that its commands run through the ordinary handlers and \bibitem reaches
    // h_list_item.
    if (text.find("\\begin{thebibliography}") != std::string::npos) {
        input_file(t, base + ".bbl");            // BibTeX's output: read as the document's own text
        return;
    }
    // biblatex's records: a numbered entry for each, its authors, title and year.
    const std::vector<BblRecord> records = bbl_records(text);
    write_generated_heading_x(t, has_chapters_fl ? words().bibliography : words().references);
    begin_list_x(t, "thebibliography", ListKind::bibliography);
    for (const BblRecord& record : records) {
        // The empty label leaves the entry to be numbered by the list. As in h_list_item, the key
        // is added before list_item is called.
        bib_add(record.key, "");
        const ListItem item = list_item(false);
        std::string start;
        write_list_item_start(start, item.ls, item.depth, item.label_rtf, paragraph_format(t, "\\qj\\sa60"));
        t.next_paragraph_start = start;
        t.start_paragraph();
        t.put_rtf(t.inline_rtf(record.text));
        t.end_paragraph();
    }
    // Closes the group that begin_list_x opened under this same name.
    t.close_environment("thebibliography");
}

// ---------------------------------------------------------------- title block

void h_title_part(Translator& t, const Command& c) {
    // The short form in "[...]" is dropped. The source is kept as typed, because \maketitle turns
    // it into RTF later; a repeated command replaces the earlier text.
    std::string ignored;
    optional(t, ignored);
    const std::string src = argument(t);
    if (c.name == "title") title_S = src;
    else if (c.name == "author") author_S = src;
    else {
        date_S = src;
        // Set for an empty \date{} too, which therefore leaves the date blank instead of bringing
        // today's.
        date_given_fl_int = 1;
    }
}

namespace {

// The author source cut at top-level \and, each part with its \thanks notes
// taken out into notes.
std::vector<std::string> split_authors(std::string_view src) {
    // Starts with one part, so out.back() always exists and a source without \and comes back
    // whole. The \thanks stay in their parts, where title_line finds them.
    std::vector<std::string> out(1);
    int depth = 0;
    for (std::size_t i = 0; i < src.size(); ++i) {
        const char ch = src[i];
        if (ch == '{') ++depth;
        if (ch == '}') --depth;
        // An \and inside braces belongs to the text there, and a letter after it means another
        // command, so neither cuts.
        if (ch == '\\' && depth == 0 && src.compare(i, 4, "\\and") == 0 &&
            (i + 4 >= src.size() || !((src[i + 4] >= 'a' && src[i + 4] <= 'z') || (src[i + 4] >= 'A' && src[i + 4] <= 'Z')))) {
            out.emplace_back();
            // Together with the loop's own step this passes the four characters of \and: "A \and
            // B" gives "A " and " B", which title_line trims.
            i += 3;
            continue;
        }
        out.back() += ch;
    }
    return out;
}

// The sources of the \thanks in src, in their order.
std::vector<std::string> thanks_of(std::string_view src) {
    std::vector<std::string> notes;
    std::size_t at = 0;
    while ((at = src.find("\\thanks", at)) != std::string_view::npos) {
        std::size_t j = at + 7;
        while (j < src.size() && (src[j] == ' ' || src[j] == '\n')) ++j;
        // Moves past this command before the test below, so that a \thanks without a brace is not
        // found again forever.
        at = j;
        if (j >= src.size() || src[j] != '{') continue;
        int depth = 0;
        const std::size_t start = j + 1;
        // Starts on the opening brace, so the depth is 1 from the first step. When the group is
        // never closed, j ends at the size and the note takes the rest of the source.
        for (; j < src.size(); ++j) {
            if (src[j] == '\\' && j + 1 < src.size()) {
                ++j;
                continue;
            }
            if (src[j] == '{') ++depth;
            if (src[j] == '}' && --depth == 0) break;
        }
        notes.emplace_back(src.substr(start, j - start));
        // The search goes on after the note, so a \thanks nested in it is not listed a second
        // time.
        at = j;
    }
    return notes;
}

// A title line's RTF: its text, then the footnotes of its \thanks.
std::string title_line(Translator& t, std::string_view src) {
    // For "A\thanks{x}B" the line is "AB" followed by the footnote x: notes move to the end of the
    // line, wherever they stood in it.
    std::string out = t.inline_rtf(trimmed(without_notes(src)));
    for (const std::string& note : thanks_of(src)) out += footnote_rtf(t, note);
    return out;
}

}  // namespace

void h_maketitle(Translator& t, const Command&) {
    // A \maketitle within the title's own source would otherwise call itself without end.
    if (t.preamble || generating_fl) return;
    generating_fl = 1;
    t.end_paragraph();
    const std::string title = title_S.empty() ? std::string() : title_line(t, title_S);
    std::vector<std::string> authors;
    for (const std::string& a : split_authors(author_S))
        if (!trimmed(a).empty()) authors.push_back(title_line(t, a));
    std::string date;
    if (date_given_fl_int) {
        date = title_line(t, date_S);
    } else {
        std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
        append_text_rtf(date, date_text(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday));
    }
    std::string out;
    std::string font;
    write_base_font(font, t.lang_code());
    write_title_block(out, title, authors, date, font);
    generating_fl = 0;
    t.put_block(out);
}

// ---------------------------------------------------------------- tables of contents

void note_heading_x(Translator& t, int level, int outline, const std::string& number,
                    const std::string& short_title) {
    // Called before the heading's title is read. Pass 2 adds nothing, or each heading would be
    // listed twice.
    if (Pass_int != 1 || t.preamble) return;
    const int deepest = has_chapters_fl ? static_cast<int>(Level::subsection) : static_cast<int>(Level::subsubsection);
    if (level > deepest) return;
    // The title stays in the input for the caller, which still has to write the heading itself.
    const std::string src = peek_argument(t);
    if (contents_headings.size() >= kLabelsMax) return;
    // The optional short title goes before the full one, as in LaTeX; the outline level is kept
    // for the indent of the entry.
    contents_headings.push_back(ContentsSource{outline, number, short_title.empty() ? src : short_title});
}

void note_caption_x(Translator& t, const std::string& kind, const std::string& number,
                    const std::string& short_title) {
    if (Pass_int != 1 || t.preamble) return;
    const std::string src = peek_argument(t);
    // Whatever is not a table is listed among the figures.
    auto& entries = kind == "table" ? contents_tables : contents_figures;
    if (entries.size() >= kLabelsMax) return;
    entries.push_back(ContentsSource{0, number, short_title.empty() ? src : short_title});
}

void h_contents(Translator& t, const Command& c) {
    if (t.preamble || generating_fl) return;
    // In pass 1 the list holds just what was met before this command; the count asks for the
    // second pass, in which it is complete.
    if (Pass_int == 1) ++contents_requests;
    const bool toc = c.name == "tableofcontents";
    const auto& sources = toc ? contents_headings : c.name == "listoffigures" ? contents_figures : contents_tables;
    const char* heading = toc ? words().contents : c.name == "listoffigures" ? words().figures : words().tables;
    write_generated_heading_x(t, heading);
    std::vector<ContentsEntry> entries;
    // Set while titles are converted, so that a contents or title command inside one of them
    // writes nothing. It goes back to 0 before the block is put out, or later tables would be left
    // out.
    generating_fl = 1;
    for (const ContentsSource& s : sources)
        entries.push_back(ContentsEntry{s.level, s.number, t.inline_rtf(trimmed(without_notes(s.title)))});
    generating_fl = 0;
    std::string out;
    std::string font;
    write_base_font(font, t.lang_code());
    write_contents(out, entries, toc, font);
    t.put_block(out);
}
