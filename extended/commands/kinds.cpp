// The functions of the command kinds: each row of the command table runs one.

#include "extended/commands/kinds.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "extended/engine/handler_args.h"
#include "extended/engine/language.h"
#include "extended/engine/translator.h"
#include "extended/packages/colors.h"
#include "extended/packages/fancyhdr.h"
#include "extended/reading/accents.h"
#include "extended/structure/counters.h"
#include "extended/structure/fixed_names.h"
#include "extended/structure/front_matter.h"
#include "extended/units/length_twips.h"
#include "input/ascii.h"
#include "rtf/escape.h"
#include "rtf/text.h"

namespace {

// A format's change, by the name the command rows give it.
void apply_format(Group& g, std::string_view f) {
    CharFormat& c = g.fmt;
    if (f == "bf") c.bold = true;
    else if (f == "md") c.bold = false;
    else if (f == "it") c.italic = true;
    else if (f == "up") c.italic = false, c.small_caps = false;
    else if (f == "sc") c.small_caps = true;
    else if (f == "tt") c.fixed = true;
    else if (f == "rm" || f == "sf") c.fixed = false;
    else if (f == "ul") c.underline = true;
    // Readers set raised and lowered text smaller themselves (LibreOffice at
    // 58 %, Word and AbiWord at about two thirds): a smaller size as well
    // made it a third of the text's.
    else if (f == "sup") c.super = true, c.sub = false;
    else if (f == "sub") c.sub = true, c.super = false;
    else if (f == "em") c.italic = !c.italic;
    else if (f == "normal") c.bold = c.italic = c.small_caps = c.fixed = false;
    else if (f == "upper") g.text_case = 'U';
    else if (f == "lower") g.text_case = 'L';
    else if (f == "center") g.par.align = Align::center;
    else if (f == "left") g.par.align = Align::left;
    else if (f == "right") g.par.align = Align::right;
}

// Brace arguments a style command takes before the one it formats.
int leading_arguments(std::string_view f) {
    if (f == "color" || f == "raise" || f == "box" || f == "lang" || f == "link" || f == "href" || f == "colorbox")
        return 1;
    if (f == "fcolorbox") return 2;
    return 0;
}

}  // namespace

void do_style(Translator& t, const Command& c) {
    take_star(t);
    drop_optionals(t);
    bool cut = false;
    std::string first, last;
    for (int k = leading_arguments(c.arg); k > 0; --k) {
        last = t.tok.read_argument(kArgMax, cut);
        if (first.empty()) first = last;
    }
    drop_optionals(t);
    Group g = t.top();
    if (c.arg == "color") g.fmt.color = color_index(first);
    // \colorbox{bg}{text}, \fcolorbox{frame}{bg}{text}: the background.
    if (c.arg == "colorbox" || c.arg == "fcolorbox") g.fmt.background = color_index(last);
    // \fbox and \fcolorbox frame their letters, unless what they hold is
    // more than a line (a minipage, paragraphs): a frame around each line's
    // letters would be none of LaTeX's.
    if (c.arg == "fbox" || c.arg == "fcolorbox") {
        const std::string inside = peek_argument(t);
        const bool lines = inside.find("\\begin") != std::string::npos || inside.find("\\par") != std::string::npos ||
                           inside.find("\n\n") != std::string::npos;
        g.fmt.boxed = !lines;
    }
    g.brace = true;
    g.env.clear();
    g.close = OnClose::nothing;
    g.short_arg = false;
    apply_format(g, c.arg);
    open_argument_group(t, std::move(g));
}

void do_declaration(Translator& t, const Command& c) { apply_format(t.top(), c.arg); }

void do_size(Translator& t, const Command& c) { t.top().fmt.size = c.n; }

void set_paragraph_length(Translator& t, std::string_view reg, std::string_view value) {
    // The paragraphs of the group from here: LaTeX's lengths are local to it.
    const std::optional<int> twips = length_twips(natural_length(value));
    if (!twips) return;
    ParFormat& par = t.top().par;
    if (reg == "parindent") par.first = std::clamp(*twips, -kParLengthMax, kParLengthMax);
    else if (reg == "parskip") par.space_after = std::clamp(*twips, 0, kParLengthMax);
}

void do_symbol(Translator& t, const Command& c) {
    if (c.name == "noindent") t.indent_next = false;
    if (c.arg == "\x01") return t.put_soft_hyphen();
    if (c.arg == "\t") return t.put_tab();
    if (c.arg.empty()) return;
    if (c.arg == " " || c.arg == "  " || c.arg == "    ") {
        if (t.in_para) t.put_text(c.arg);
        return;
    }
    t.put_text(c.arg);
}

void do_accent(Translator& t, const Command& c) {
    if (t.top().tabbing && (c.name == "=" || c.name == "'" || c.name == "`")) return t.put_tab();
    bool cut = false;
    std::string arg = t.tok.read_argument(64, cut);
    std::size_t i = 0;
    std::string_view mark_text = c.arg;
    const unsigned mark = next_codepoint(mark_text, i);
    unsigned base = 0;
    std::string rest;
    std::size_t at = 0;
    while (at < arg.size() && (arg[at] == ' ' || arg[at] == '{' || arg[at] == '}')) ++at;
    if (at < arg.size() && arg[at] == '\\') {
        std::string name;
        ++at;
        while (at < arg.size() && ((arg[at] >= 'a' && arg[at] <= 'z') || (arg[at] >= 'A' && arg[at] <= 'Z')))
            name += arg[at++];
        if (name == "i") base = 0x131;
        else if (name == "j") base = 0x237;
        else if (const Command* sym = t.known_command(name); sym && sym->kind == Kind::symbol && !sym->arg.empty()) {
            std::size_t k = 0;
            base = next_codepoint(sym->arg, k);
        }
    } else if (at < arg.size()) {
        base = next_codepoint(arg, at);
    }
    while (at < arg.size()) {
        if (arg[at] != '{' && arg[at] != '}') rest += arg[at];
        ++at;
    }
    // A dotless i under an accent other than the dot is the plain i's form.
    if (base == 0x131 && mark != 0x307) base = 'i';
    t.put_text(compose_accent(base, mark));
    if (!rest.empty()) t.put_text(rest);
}

void do_invisible(Translator& t, const Command& c) {
    take_star(t);
    drop_optionals(t);
    bool cut = false;
    for (int k = 0; k < c.n; ++k) {
        t.tok.read_argument(kArgMax, cut);
        drop_optionals(t);
    }
}

void do_page_break(Translator& t, const Command&) {
    take_star(t);
    drop_optionals(t);
    // On a page that holds nothing yet a new page starts no page, as in TeX
    // (\newpage\clearpage, or \clearpage after a chapter's own break).
    if (t.inline_only || t.at_page_top()) return;
    t.put_page_break();
}

std::string_view natural_length(std::string_view glue) {
    for (std::string_view part : {" plus", " minus"})
        if (const std::size_t at = glue.find(part); at != std::string_view::npos) glue = glue.substr(0, at);
    return glue;
}

bool fill_length(std::string_view length) { return length == "\\fill" || length.starts_with("\\stretch"); }

std::optional<int> vertical_twips(std::string_view length) {
    if (fill_length(length)) return kFillTwips;
    return length_twips(length);
}

namespace {

// "\\ \vspace{len}": the length (the \vspace read), as \\[len] gives it;
// else empty, with nothing read. Only what the stream holds at hand is
// looked at.
std::string vspace_after(Translator& t) {
    CharStream& in = t.tok.stream();
    const std::string_view w = in.window();
    std::size_t i = 0;
    bool line_end = false;
    for (; i < w.size() && (w[i] == ' ' || w[i] == '\t' || (w[i] == '\n' && !line_end)); ++i)
        if (w[i] == '\n') line_end = true;
    const auto stands = [&](std::string_view word) {
        return i + word.size() < w.size() && w.substr(i, word.size()) == word && !is_ascii_letter(w[i + word.size()]);
    };
    if (stands("\\vfill")) {
        in.skip(i + 6);
        return "\\fill";
    }
    constexpr std::string_view word = "\\vspace";
    if (!stands(word)) return {};
    in.skip(i + word.size());
    if (in.peek() == '*') in.get();
    bool cut = false;
    std::string length = trimmed(t.tok.read_argument(kArgMax, cut));
    return length.empty() ? std::string("0pt") : length;
}

}  // namespace

void do_line_break(Translator& t, const Command& c) {
    const bool lone = c.name == "\\" && t.tok.token_at_line_start();
    take_star(t);
    // A [length] on the same line only: what follows a line end is text.
    std::string opt;
    if (!t.tok.at_line_end() && t.tok.stream().peek() == '[') t.tok.read_optional(opt, kArgMax);
    if (lone && t.tok.at_line_end()) return t.end_paragraph();
    if (!t.in_para) return;
    if (opt.empty()) opt = vspace_after(t);
    if (t.inline_only && !t.keep_line_breaks) return t.put_text(" ");
    // \\[len]: the next line that much lower; a paragraph of its own begins
    // there, unindented, the space before it.
    if (const std::optional<int> more = opt.empty() ? std::nullopt : vertical_twips(trimmed(opt));
        more && *more > 0 && !t.inline_only && !t.list_paragraph && !t.measures()) {
        t.end_paragraph();
        t.indent_next = false;
        t.add_space_before_next(*more);
        return;
    }
    t.space_pending = false;
    if (!t.inline_only) t.unjustify_paragraph();
    t.put_line_break();
    t.line_fresh = true;
}

void do_heading(Translator& t, const Command& c) {
    bool star = t.tok.stream().peek() == '*';
    take_star(t);
    std::string opt;
    // memoir's \chapter[toc][head]{title}: the contents take the first.
    if (t.tok.read_optional(opt, kArgMax)) {
        std::string head;
        t.tok.read_optional(head, kArgMax);
    }
    const Level level = static_cast<Level>(c.n);
    if (level == Level::chapter && !has_chapters_fl && class_unknown_fl) {
        // A class this translator does not know that has chapters is numbered as report.
        has_chapters_fl = true;
        secnumdepth_int = 2;
    }
    if (t.preamble) {
        bool cut = false;
        t.tok.read_argument(kArgMax, cut);
        return;
    }
    std::string number = star ? std::string() : step_heading(level);
    const int top = has_chapters_fl ? 1 : 2;
    int outline = c.n - top;
    if (outline < 0) outline = 0;
    // The standard classes' sizes at 12pt (\Huge, \Large, \large, \normalsize), half-points
    static const int sizes[] = {50, 50, 35, 29, 24, 24, 24};
    const bool big = level == Level::chapter || level == Level::part;
    if (level == Level::chapter && !star && has_chapters_fl && !t.inline_only && fancy_marks_shown()) {
        // The heads show the chapter's marks: its pages are a section whose
        // bands hold them.
        std::string title = opt;
        if (title.empty()) {
            bool cut = false;
            title = t.tok.read_argument(kArgMax, cut);
            t.tok.stream().unread("{" + title + "}");
        }
        note_chapter_marks(t, appendix_fl ? "appendixname" : "chaptername", number, title);
        t.put_section_break("");
    } else if (level == Level::part && has_chapters_fl && !t.inline_only && fancy_marks_shown()) {
        // A part's page has the plain style and keeps the marks.
        note_plain_opening();
        t.put_section_break("");
    }
    if ((level == Level::paragraph || level == Level::subparagraph) && !t.inline_only) {
        // Run into the text after it, in bold, as the standard classes set them.
        t.end_paragraph();
        t.start_paragraph();
        Group g = t.top();
        g.brace = true;
        g.env.clear();
        g.fmt.bold = true;
        g.close = OnClose::run_in;
        g.short_arg = true;
        t.open_group(std::move(g));
        if (!number.empty()) t.put_text(number + " ");
        if (!star) note_heading_x(t, c.n, outline, number, opt);
        return enter_argument(t);
    }
    t.start_heading(outline, sizes[c.n], big);
    Group g = t.top();
    g.brace = true;
    g.env.clear();
    g.fmt = CharFormat{};
    g.fmt.bold = true;
    g.fmt.size = sizes[c.n];
    g.close = OnClose::end_paragraph;
    g.short_arg = true;
    t.open_group(std::move(g));
    if (big && !number.empty()) {
        if (level == Level::part) put_fixed_name(t, "partname", words().part);
        else if (appendix_fl) put_fixed_name(t, "appendixname", words().appendix);
        else put_fixed_name(t, "chaptername", words().chapter);
        t.put_text(" " + number);
        t.put_line_break();
    } else if (!number.empty()) {
        t.put_text(number + " ");
    }
    if (!star) note_heading_x(t, c.n, outline, number, opt);
    enter_argument(t);
}

// A length after a command: a factor, then a unit or a length command
// ("0.8\\textwidth", "-2.5pt", "1fil"); false when no number stands there.
// The text taken is added to taken when given.
bool take_length(CharStream& in, std::string* taken = nullptr) {
    bool number = false;
    while (in.peek() == '-' || in.peek() == '+' || in.peek() == '.' || in.peek() == ',' ||
           (in.peek() >= '0' && in.peek() <= '9')) {
        const char ch = static_cast<char>(in.get());
        if (taken && taken->size() < 64) *taken += ch;
        number = true;
    }
    if (!number) return false;
    while (in.peek() == ' ') in.get();
    if (in.peek() == '\\') return true;   // the length command goes as a dimension of its own
    static const char* const units[] = {"pt", "cm", "mm", "in", "em", "ex", "bp", "sp", "pc", "dd", "cc", "mu", "fil", "fill", "filll"};
    std::string unit;
    while (unit.size() < 5 && in.peek() >= 'a' && in.peek() <= 'z') unit += static_cast<char>(in.get());
    for (const char* u : units)
        if (unit == u) {
            if (taken) *taken += unit;
            return true;
        }
    in.unread(unit);
    return true;
}

// Glue's stretch or shrink after its length: " plus 0.5em", " minus 4pt".
void take_glue_part(CharStream& in, std::string_view keyword) {
    while (in.peek() == ' ') in.get();
    std::string word;
    while (word.size() < keyword.size() && in.peek() >= 'a' && in.peek() <= 'z') word += static_cast<char>(in.get());
    if (word != keyword) return in.unread(word);
    while (in.peek() == ' ') in.get();
    take_length(in);
}

void do_dimension(Translator& t, const Command& c) {
    CharStream& in = t.tok.stream();
    while (in.peek() == ' ' || in.peek() == '=') in.get();
    // The glue's parts on the length's line (a line end stays: it may begin a blank line).
    std::string length;
    if (!take_length(in, &length)) return;
    take_glue_part(in, "plus");
    take_glue_part(in, "minus");
    if (c.name == "parindent" || c.name == "parskip") return set_paragraph_length(t, c.name, length);
    // \hskip sets a space between words, as \hspace does; \vskip in a
    // paragraph ends it, as TeX's vertical skip does.
    if (c.name == "hskip" && t.in_para) t.pend_space();
    if (c.name == "vskip" && t.in_para) t.end_paragraph();
}

void run_command(Translator& t, const Command& c) {
    switch (c.kind) {
        case Kind::style: return do_style(t, c);
        case Kind::declaration: return do_declaration(t, c);
        case Kind::size: return do_size(t, c);
        case Kind::symbol: return do_symbol(t, c);
        case Kind::accent: return do_accent(t, c);
        case Kind::invisible: return do_invisible(t, c);
        case Kind::page_break: return do_page_break(t, c);
        case Kind::line_break: return do_line_break(t, c);
        case Kind::heading: return do_heading(t, c);
        case Kind::dimension: return do_dimension(t, c);
        case Kind::handler:
            if (c.fn) c.fn(t, c);
            return;
    }
}

void text_char(Translator& t, const std::string& ch) {
    if (t.top().fmt.fixed || ch.size() != 1) return t.put_text(ch);
    if (t.top().tabbing && ch[0] == '=') return t.put_text(ch);
    CharStream& in = t.tok.stream();
    const bool slavic = xlang != XLang::english;
    switch (ch[0]) {
        case '-':
            if (in.peek() != '-') return t.put_text("-");
            in.get();
            if (in.peek() != '-') return t.put_text("\u2013");
            in.get();
            return t.put_text("\u2014");
        case '`':
            if (in.peek() != '`') return t.put_text("\u2018");
            in.get();
            return t.put_text(slavic ? "\u201e" : "\u201c");
        case '\'':
            if (in.peek() != '\'') return t.put_text("\u2019");
            in.get();
            return t.put_text(slavic ? "\u201c" : "\u201d");
        case ',':
            if (in.peek() != ',') return t.put_text(",");
            in.get();
            return t.put_text("\u201e");
        case '<':
            if (in.peek() != '<') return t.put_text("<");
            in.get();
            return t.put_text("\u00ab");
        case '>':
            if (in.peek() != '>') return t.put_text(">");
            in.get();
            return t.put_text("\u00bb");
        case '"': {
            const bool opening = !t.in_para || t.space_pending || t.after_open;
            if (slavic) return t.put_text(opening ? "\u201e" : "\u201c");
            return t.put_text(opening ? "\u201c" : "\u201d");
        }
        default: return t.put_text(ch);
    }
}
