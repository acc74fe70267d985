// Commands of the running text: inline code (\verb, \lstinline), spaces,
// \par, the date, colour, language switches, \char and \symbol.

#include "extended/commands/text_commands.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "extended/commands/kinds.h"
#include "extended/engine/handler_args.h"
#include "extended/engine/language.h"
#include "extended/engine/run_date.h"
#include "extended/engine/translator.h"
#include "extended/packages/colors.h"
#include "extended/units/length_twips.h"
#include "rtf/paragraph.h"

namespace {

// Inline code (\verb|x|, \lstinline!x!) ends at its delimiter or the line's end.
constexpr std::size_t kInlineCodeMax = 4096;

// The code up to delim; with visible_spaces (\verb*) a blank shows as "␣".
std::string read_delimited_code(Translator& t, int delim, bool visible_spaces) {
    CharStream& in = t.tok.stream();
    std::string code;
    while (code.size() < kInlineCodeMax) {
        const int ch = in.peek();
        if (ch < 0 || ch == '\n') break;
        in.get();
        if (ch == delim) break;
        if (visible_spaces && ch == ' ') code += "\u2423";
        else code += static_cast<char>(ch);
    }
    return code;
}

// Code as it stands, in the fixed font, inside a group of its own.
void put_inline_code(Translator& t, const std::string& code) {
    Group g = t.top();
    g.brace = true;
    g.env.clear();
    g.close = OnClose::nothing;
    g.fmt.fixed = true;
    t.open_group(g);
    t.put_text(code);
    t.close_group();
}

}  // namespace

void h_line_spacing(Translator& t, const Command& c) {
    // setspace's \onehalfspacing, \doublespacing, \singlespacing, \setstretch{x}
    // and LaTeX's \linespread{x}: the paragraphs from here to the group's end
    // (in the preamble: the whole document; the notes keep single lines).
    int spacing = 0;
    if (c.name == "onehalfspacing") spacing = 360;
    else if (c.name == "doublespacing") spacing = 480;
    else if (c.name == "setstretch" || c.name == "linespread") spacing = stretch_spacing(argument(t));
    t.top().par.line_spacing = spacing;
}

void h_setlength(Translator& t, const Command&) {
    // \setlength{\parindent}{..}, \setlength{\parskip}{..}: the paragraphs'
    // indent and space; other lengths set nothing that is shown.
    const std::string reg = trimmed(argument(t));
    const std::string value = argument(t);
    if (reg == "\\parindent" || reg == "\\parskip") set_paragraph_length(t, std::string_view(reg).substr(1), value);
}

void h_hspace(Translator& t, const Command&) {
    take_star(t);
    const std::string length = trimmed(argument(t));
    // \hspace{\fill} is \hfill
    if (fill_length(length) && t.in_para && t.put_fill(0)) return;
    if (t.in_para) t.pend_space();
}

void h_line_box(Translator& t, const Command& c) {
    if (t.inline_only) return do_style(t, Command{c.name, Kind::style, "plain", 0, nullptr});
    t.end_paragraph();
    Group g = t.top();
    g.brace = true;
    g.env.clear();
    g.close = OnClose::end_paragraph;
    g.short_arg = false;
    g.par.align = c.name == "centerline" ? Align::center : c.name == "rightline" ? Align::right : Align::left;
    g.par.first = 0;
    open_argument_group(t, std::move(g));
}

void h_vspace(Translator& t, const Command&) {
    take_star(t);
    const std::string length = trimmed(argument(t));
    if (t.preamble) return;
    if (const std::optional<int> twips = vertical_twips(natural_length(length))) t.add_space_before_next(*twips);
}

void h_skip(Translator& t, const Command& c) {
    if (t.preamble) return;
    // 12pt, 6pt, 3pt
    const int twips = c.name == "bigskip" ? 240 : c.name == "medskip" ? 120 : c.name == "smallskip" ? 60 : kFillTwips;
    t.add_space_before_next(twips);
}

void h_fill(Translator& t, const Command& c) {
    const char leader = c.name == "dotfill" ? '.' : c.name == "hrulefill" ? '_' : 0;
    if (t.put_fill(leader)) return;
    if (t.in_para) t.pend_space();
}

void h_rule(Translator& t, const Command& c) {
    const int line = line_width_twips(t);
    int width = line;
    int height = 8;   // \hrule's 0.4 pt
    if (c.name == "rule") {
        std::string raise;
        optional(t, raise);
        const std::optional<int> w = length_twips(trimmed(argument(t)), line);
        const std::optional<int> h = length_twips(trimmed(argument(t)), line);
        width = w ? *w : 0;
        height = h ? *h : 0;
    }
    if (t.preamble || width <= 0 || height <= 0) return;
    if (width * 2 >= line) {
        std::string rtf;
        write_rule_paragraph(rtf, height);
        return t.put_block(rtf);
    }
    constexpr int kSpaceTwips = 60;   // a blank of the 12 pt body font
    InlineRtf rule;
    rule.rtf = "{\\ul ";
    for (int k = std::clamp(width / kSpaceTwips, 1, 200); k > 0; --k) append_nbsp(rule, t.font_here());
    rule.rtf += '}';
    t.put_piece(rule);
}

void h_language(Translator& t, const Command& c) {
    drop_optionals(t);
    const std::string name = trimmed(argument(t));
    if (c.name == "selectlanguage") return t.switch_language(name);
    declare_language(name);
}

void h_lstinline(Translator& t, const Command& c) {
    drop_optionals(t);
    if (c.name == "mintinline") argument(t);
    CharStream& in = t.tok.stream();
    const int delim = in.get();
    if (delim < 0) return;
    if (delim == '{') {
        bool cut = false;
        put_inline_code(t, t.tok.read_group(kInlineCodeMax, true, cut));
        return;
    }
    put_inline_code(t, read_delimited_code(t, delim, false));
}

void h_par(Translator& t, const Command&) { t.end_paragraph(); }

void h_today(Translator& t, const Command&) {
    const std::tm tm = date_of_run();
    t.put_text(date_text(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday));
}

void h_date_part(Translator& t, const Command& c) {
    // TeX's \year, \month and \day, shown by \the or \number before them.
    t.put_text(std::to_string(date_part(c.name)));
}

void h_color(Translator& t, const Command& c) {
    // \color{name} for the rest of the group; \definecolor, \providecolor, \colorlet.
    std::string model;
    optional(t, model);
    const std::string name = trimmed(argument(t));
    if (c.name == "color") {
        // \color[rgb]{0,0,1}: a colour given by value, named by its value.
        t.top().fmt.color = color_index_of(model, name);
        return;
    }
    if (c.name == "colorlet") return let_color(name, trimmed(argument(t)));
    const std::string space = trimmed(argument(t));
    const std::string spec = trimmed(argument(t));
    int r = 0, g = 0, b = 0;
    if (c.name == "providecolor" && color_rgb(name, r, g, b)) return;
    define_color(name, space, spec);
}

void h_rowcolors(Translator& t, const Command&) {
    // \rowcolors[commands]{start}{odd}{even}: for the tables of the group.
    std::string ignored;
    optional(t, ignored);
    const std::string start = trimmed(argument(t));
    const std::string odd = trimmed(argument(t)), even = trimmed(argument(t));
    if (t.preamble) return;
    Group& g = t.top();
    g.rowcolors_start = std::clamp(std::atoi(start.c_str()), 0, 1000000);
    g.rowcolors_odd = odd;
    g.rowcolors_even = even;
}

void h_verb(Translator& t, const Command&) {
    CharStream& in = t.tok.stream();
    bool star = false;
    if (in.peek() == '*') {
        in.get();
        star = true;
    }
    const int delim = in.get();
    if (delim < 0 || delim == '\n') return;
    put_inline_code(t, read_delimited_code(t, delim, star));
}

void h_char(Translator& t, const Command& c) {
    // \char92, \char'134, \char"5C, \char`\\ and \symbol{92}: one character by its code.
    CharStream& in = t.tok.stream();
    std::string digits;
    if (c.name == "symbol") {
        digits = trimmed(argument(t, 32));
    } else {
        while (in.peek() == ' ') in.get();
        const int first = in.peek();
        if (first == '`') {
            in.get();
            if (in.peek() == '\\') in.get();
            const int ch = in.get();
            if (in.peek() == ' ' || in.peek() == '\t') in.get();   // the number's one optional blank, as TeX takes it
            if (ch > 0 && ch < 0x80) t.put_text(std::string(1, static_cast<char>(ch)));
            return;
        }
        while (digits.size() < 8) {
            const int ch = in.peek();
            const bool ok = (ch >= '0' && ch <= '9') || (digits.empty() && (ch == '\'' || ch == '"')) ||
                            (!digits.empty() && digits[0] == '"' && ((ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f')));
            if (!ok) break;
            digits += static_cast<char>(in.get());
        }
        if (in.peek() == ' ' || in.peek() == '\t') in.get();   // the number's one optional blank, as TeX takes it
    }
    int base = 10;
    std::size_t at = 0;
    if (!digits.empty() && digits[0] == '\'') base = 8, at = 1;
    if (!digits.empty() && digits[0] == '"') base = 16, at = 1;
    const long code = digits.size() > at ? std::strtol(digits.c_str() + at, nullptr, base) : -1;
    if (code >= 0x20 && code < 0x7f) t.put_text(std::string(1, static_cast<char>(code)));
}

void h_first_of_two(Translator& t, const Command&) {
    std::string first = argument(t);
    argument(t);
    t.tok.stream().unread("{" + first + "}");
}
