// Commands with logic of their own: the rows of Kind::handler.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "extended/bibliography/citations.h"
#include "extended/commands/document_start.h"
#include "extended/commands/environments.h"
#include "extended/commands/handlers.h"
#include "extended/commands/kinds.h"
#include "extended/commands/math_glue.h"
#include "extended/engine/document.h"
#include "extended/engine/handler_args.h"
#include "extended/engine/input_files.h"
#include "extended/engine/language.h"
#include "extended/engine/run_date.h"
#include "extended/packages/colors.h"
#include "extended/packages/document_files.h"
#include "extended/pictures/picture_rtf.h"
#include "extended/programming/tex_state.h"
#include "extended/structure/counters.h"
#include "extended/structure/fixed_names.h"
#include "extended/structure/labels.h"
#include "extended/structure/front_matter.h"
#include "extended/units/length_twips.h"
#include "input/macros.h"
#include "input/safe_path.h"
#include "rtf/footnote.h"
#include "state/options.h"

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

void h_appendix(Translator&, const Command&) { start_appendix(); }

void h_begin(Translator& t, const Command&) {
    std::string name = trimmed(argument(t));
    if (name == "document") {
        if (t.preamble) {
            while (t.depth() > 1) t.close_group();
            t.preamble = false;
            begin_document_output(t);
        }
        return;
    }
    // The files a document writes itself are kept wherever it writes them.
    if (name == "filecontents" || name == "filecontents*") return keep_file_contents(t, name);
    if (t.preamble) return;
    begin_environment(t, name);
}

void h_end(Translator& t, const Command&) {
    std::string name = trimmed(argument(t));
    if (name == "document") {
        if (!t.preamble) t.done = true;
        return;
    }
    if (t.preamble) return;
    end_environment(t, name);
}

void h_caption(Translator& t, const Command& c) {
    std::string kind;
    if (c.name == "captionof") kind = trimmed(argument(t));
    take_star(t);
    std::string short_title;
    t.tok.read_optional(short_title, kArgMax);
    drop_optionals(t);
    if (t.preamble) {
        argument(t);
        return;
    }
    // Inside a subfigure or subtable (before its float): a sub-caption.
    bool sub = false;
    if (kind.empty()) {
        for (auto it = t.groups().rbegin(); it != t.groups().rend() && kind.empty(); ++it) {
            if (it->brace) continue;
            if (it->env == "subfigure" || it->env == "subtable") {
                sub = true;
                kind = it->env == "subtable" ? "table" : "figure";
            } else if (const Environment* e = find_environment(it->env); e && e->kind == EnvKind::float_env) {
                kind = std::string(e->arg);
            }
        }
    }
    if (kind.empty()) kind = "figure";
    if (sub) {
        // "(a) text", centred, not listed in the outline.
        const std::string letter = step_subfloat(kind == "table");
        open_caption_paragraph(t);
        t.put_text("(" + letter + ") ");
        return enter_argument(t);
    }
    std::string number = kind == "table" ? step_table() : step_figure();
    open_caption_paragraph(t);
    Group bold = t.top();
    bold.fmt.bold = true;
    bold.close = OnClose::nothing;
    bold.short_arg = false;
    t.open_group(bold);
    if (kind == "table") put_fixed_name(t, "tablename", words().table);
    else put_fixed_name(t, "figurename", words().figure);
    t.put_text(" " + number + ": ");
    t.close_group();
    note_caption_x(t, kind, number, short_title);
    if (!t.inline_only) t.capture_outline(kind == "table" ? -2 : -1, number);
    // The caption's own text: its "{" belongs to the group already open.
    enter_argument(t);
}

void h_def(Translator& t, const Command& c) {
    CharStream& in = t.tok.stream();
    std::string name = macro_name(argument(t, 80));
    // The parameter text: #1..#9, and what must stand around them.
    int params = 0;
    std::string pattern;
    bool delimited = false;
    for (int guard = 0; guard < 256; ++guard) {
        const int ch = in.peek();
        if (ch < 0 || ch == '{') break;
        in.get();
        if (ch == '#' && in.peek() >= '1' && in.peek() <= '9') {
            params = in.get() - '0';
            pattern += '#';
            pattern += static_cast<char>('0' + params);
            continue;
        }
        pattern += static_cast<char>(ch);
        if (ch != ' ' && ch != '\n') delimited = true;
    }
    if (in.peek() != '{') return;
    in.get();
    bool cut = false;
    Macro m;
    m.name = name;
    m.params = params;
    if (delimited) m.pattern = pattern;
    m.body = t.tok.mark_at_names(t.tok.read_group(kMacroBodyMax, false, cut));
    // \edef and \xdef expand the document's macros of the body once, here.
    if (c.name == "edef" || c.name == "xdef") m.body = expand_macros_in(m.body, kMacroBodyMax);
    const bool global = c.name == "gdef" || c.name == "xdef" || take_global_next();
    if (keeps_builtin(t, m.name)) return;
    define_macro(m, DefineMode::redefine, global);
}

void h_documentclass(Translator& t, const Command&) {
    std::string opts;
    t.tok.read_optional(opts, kArgMax);
    std::string cls = trimmed(argument(t));
    set_document_class(cls);
    note_loaded(cls, true);
    // FER's thesis class is Croatian unless an option names another language.
    if (cls == "fer") declare_language("croatian");
    for (const std::string& o : comma_list(opts)) declare_language(o);
    read_own_file(t, cls, ".cls", opts);
}

void h_epsfsize(Translator& t, const Command& c) {
    // \epsfxsize=3cm, \epsfxsize 0.5\textwidth: the length up to a blank
    // after its unit (or its register's name).
    CharStream& in = t.tok.stream();
    t.tok.skip_blanks();
    if (in.peek() == '=') in.get();
    t.tok.skip_blanks();
    std::string size;
    while (size.size() < 64) {
        const int ch = in.peek();
        if ((ch >= '0' && ch <= '9') || ch == '.' || ch == ',' || ch == '-') {
            size += static_cast<char>(in.get());
            continue;
        }
        break;
    }
    t.tok.skip_blanks();
    std::string unit;
    if (in.peek() == '\\') unit += static_cast<char>(in.get());
    while (unit.size() < 32) {
        const int ch = in.peek();
        if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))) break;
        unit += static_cast<char>(in.get());
    }
    // A command that is no length register is what follows: put back.
    if (unit.starts_with("\\") && !length_twips("1" + unit)) {
        in.unread(unit);
        unit.clear();
    }
    (c.name == "epsfxsize" ? epsf_width_S : epsf_height_S) = size + unit;
}

void h_subfloat(Translator& t, const Command& c) {
    // \subfloat[entry][caption]{body} and \subcaption{caption}: read as a
    // subfigure holding the body and then the caption, lettered (a), (b) there.
    std::string first, second, body;
    const bool one = c.name == "subfloat" && t.tok.read_optional(first, kArgMax);
    const bool two = one && t.tok.read_optional(second, kArgMax);
    const bool has_caption = c.name == "subcaption" || one;
    const std::string caption = c.name == "subcaption" ? argument(t) : two ? second : first;
    if (c.name == "subfloat") body = argument(t);
    if (t.preamble) return;
    std::string text = "{" + body + "}";
    if (has_caption)
        text = "\\begin{subfigure}{\\linewidth}" + text + "\\caption{" + caption + "}\\end{subfigure}";
    t.tok.stream().push_expansion(std::move(text));
}

constexpr std::size_t kCellPictureMax = 4u << 20;  // RTF of a picture kept inside a table cell

void h_graphics(Translator& t, const Command& c) {
    std::string opts, name;
    if (c.name == "epsfig") {
        // \epsfig{file=name,width=...}: the file and the options in one list.
        for (const std::string& item : comma_list(argument(t))) {
            if (item.compare(0, 5, "file=") == 0 || item.compare(0, 7, "figure=") == 0)
                name = trimmed(item.substr(item.find('=') + 1));
            else
                opts += (opts.empty() ? "" : ",") + item;
        }
    } else {
        take_star(t);
        std::string o;
        while (t.tok.read_optional(o, kArgMax)) opts = o;
        name = trimmed(argument(t));
    }
    if (c.name == "epsffile" || c.name == "epsfbox") {
        if (!epsf_width_S.empty()) opts += (opts.empty() ? "width=" : ",width=") + epsf_width_S;
        if (!epsf_height_S.empty()) opts += (opts.empty() ? "height=" : ",height=") + epsf_height_S;
        epsf_width_S.clear();
        epsf_height_S.clear();
    }
    if (t.preamble) return;
    // A file name may be built of the document's macros (\includegraphics{\figs/plot}).
    if (name.find('\\') != std::string::npos) name = trimmed(expand_macros_in(name, 1024));
    PictureContext ctx;
    ctx.doc_dir = document_folder();
    ctx.graphicspath = graphics_path();
    ctx.warn = Pass_int == 1 ? stdout : nullptr;  // once, though a second pass writes it again
    if (t.top().line_width > 0) ctx.line_width = t.top().line_width;
    if (t.inline_only) {
        // Text translated apart (a table cell, a title, a link's text) is
        // held whole until it is written: a picture there is kept up to
        // kCellPictureMax, and all that are held at once up to
        // kHeldPicturesMax; a placeholder beyond.
        std::string held;
        bool too_big = false;
        const std::size_t room = std::min(kCellPictureMax, kHeldPicturesMax - std::min(kHeldPicturesMax, held_pictures_x));
        write_picture(opts, name, ctx, [&](std::string_view piece) {
            if (too_big) return;
            if (held.size() + piece.size() > room) {
                too_big = true;
                held.clear();
                return;
            }
            held += piece;
        });
        if (too_big) {
            const std::string_view shown = std::string_view(name).substr(0, 400);
            if (ctx.warn && room == kCellPictureMax)
                std::fprintf(ctx.warn, "Warning: picture %.*s in a table cell not embedded: larger than %zu kB of RTF\n",
                             static_cast<int>(shown.size()), shown.data(), kCellPictureMax / 1024);
            else if (ctx.warn)
                std::fprintf(ctx.warn,
                             "Warning: picture %.*s in a table cell not embedded: the pictures held with it pass %zu MB of RTF\n",
                             static_cast<int>(shown.size()), shown.data(), kHeldPicturesMax >> 20);
            held = "[picture: " + name + "]";
            return t.put_text(held);
        }
        if (held.starts_with("{\\pard")) return t.put_text("[picture: " + name + "]");
        held_pictures_x += held.size();
        return t.put_rtf(held);
    }
    // Elsewhere the picture goes straight to the output as it is read, in a
    // paragraph of its own with the paragraph format in effect (a framed
    // placeholder is a paragraph already).
    t.end_paragraph();
    bool opened = false;
    write_picture(opts, name, ctx, [&](std::string_view piece) {
        if (!opened) {
            opened = true;
            if (piece.starts_with("{\\pict")) t.start_paragraph();
            t.flush(true);
        }
        if (!piece.empty() && piece.back() == '\n') piece.remove_suffix(1);
        if (!t.output_discarded()) write_output_piece(piece);
    });
    t.end_paragraph();
}

void h_hspace(Translator& t, const Command&) {
    take_star(t);
    argument(t);
    if (t.in_para) t.space_pending = true;
}

void h_input(Translator& t, const Command& c) {
    std::string name;
    if (t.tok.skip_blanks() == '{') {
        name = trimmed(argument(t, 1024));
    } else {
        // TeX's own form: the name runs to the next blank or line end.
        CharStream& in = t.tok.stream();
        while (name.size() < 1024) {
            const int ch = in.peek();
            if (ch < 0 || ch == ' ' || ch == '\n' || ch == '\t' || ch == '}' || ch == '%' || ch == '\\') break;
            name += static_cast<char>(in.get());
        }
    }
    if (c.name == "include" && !t.preamble) t.put_block("\\page ");
    if (c.name == "include" && !include_wanted(name)) return;
    input_file(t, name);
}

void h_label(Translator& t, const Command&) {
    std::string key = trimmed(argument(t));
    record_label(key, current_label_S, current_kind_S);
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

void h_newcommand(Translator& t, const Command& c) {
    take_star(t);
    Macro m;
    m.name = macro_name(argument(t, 80));
    std::string n;
    if (t.tok.read_optional(n, 16)) m.params = std::atoi(n.c_str());
    std::string def;
    if (t.tok.read_optional(def, kArgMax)) {
        m.has_default = true;
        m.default_arg = def;
    }
    m.body = t.tok.mark_at_names(argument(t, kMacroBodyMax));
    const DefineMode mode = c.name == "renewcommand"     ? DefineMode::redefine
                            : c.name == "providecommand" ? DefineMode::provide
                                                         : DefineMode::define;
    // The document was typeset, so a \newcommand of a name this translator
    // knows named nothing in LaTeX: the document's meaning wins.
    const bool global = take_global_next();
    if (keeps_builtin(t, m.name)) return;
    define_macro(m, t.known_command(m.name) && mode == DefineMode::define ? DefineMode::redefine : mode, global);
}

void h_declaremathoperator(Translator& t, const Command&) {
    // \DeclareMathOperator{\argmax}{arg\,max}: a macro of the operator's
    // name set upright; the starred form takes its limits below and above.
    const bool starred = t.tok.stream().peek() == '*';
    take_star(t);
    Macro m;
    m.name = macro_name(argument(t, 80));
    m.body = (starred ? "\\operatorname*{" : "\\operatorname{") + t.tok.mark_at_names(argument(t, kMacroBodyMax)) + "}";
    if (m.name.empty()) return;
    define_macro(m, DefineMode::redefine);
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

void h_usepackage(Translator& t, const Command&) {
    std::string opts;
    t.tok.read_optional(opts, kArgMax);
    std::string names = argument(t);
    drop_optionals(t);
    const std::vector<std::string> packages = comma_list(names);
    for (const std::string& p : packages) note_loaded(p, false);
    for (const std::string& p : packages) {
        if (p == "natbib") {
            natbib_fl = true;
            for (const std::string& o : comma_list(opts)) natbib_numbers_fl = natbib_numbers_fl || o == "numbers" || o == "super";
        }
        if (p == "biblatex") {
            biblatex_fl = true;
            for (const std::string& o : comma_list(opts)) {
                const std::size_t eq = o.find('=');
                if (eq == std::string::npos) continue;
                const std::string key = trimmed(o.substr(0, eq));
                const std::string value = trimmed(o.substr(eq + 1));
                if (key == "style" || key == "bibstyle") biblatex_style_S = value;
                else if (key == "sorting") biblatex_sorting_S = value;
            }
        }
        if (p == "babel" || p == "babelbib") {
            // The main language is the last one named (babelbib's are babel's).
            std::vector<std::string> langs = comma_list(opts);
            for (const std::string& l : langs) declare_language(l);
        }
    }
    // The document's own packages, read in their order: the last is read last.
    for (auto p = packages.rbegin(); p != packages.rend(); ++p) read_own_file(t, *p, ".sty", opts);
}

void h_color(Translator& t, const Command& c) {
    // \color{name} for the rest of the group; \definecolor, \providecolor, \colorlet.
    std::string model;
    optional(t, model);
    const std::string name = trimmed(argument(t));
    if (c.name == "color") {
        // \color[rgb]{0,0,1}: a colour given by value, named by its value.
        if (!model.empty()) {
            define_color(model + ":" + name, model, name);
            t.top().fmt.color = color_index(model + ":" + name);
        } else {
            t.top().fmt.color = color_index(name);
        }
        return;
    }
    if (c.name == "colorlet") return let_color(name, trimmed(argument(t)));
    const std::string space = trimmed(argument(t));
    const std::string spec = trimmed(argument(t));
    int r = 0, g = 0, b = 0;
    if (c.name == "providecolor" && color_rgb(name, r, g, b)) return;
    define_color(name, space, spec);
}

void h_pagestyle(Translator& t, const Command&) {
    const std::string style = trimmed(argument(t));
    if (t.preamble && !style.empty()) page_style_S = style;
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

void h_graphicspath(Translator& t, const Command&) {
    // \graphicspath{{figs/}{img/}}: each inner group names a folder.
    const std::string list = argument(t);
    std::vector<std::string> folders;
    std::size_t at = 0;
    while ((at = list.find('{', at)) != std::string::npos && folders.size() < 32) {
        const std::size_t end = list.find('}', at);
        if (end == std::string::npos) break;
        folders.push_back(trimmed(list.substr(at + 1, end - at - 1)));
        at = end + 1;
    }
    set_graphics_path(std::move(folders));
}

void h_let(Translator& t, const Command&) {
    // \let\a=\b: \a becomes a macro that stands for \b.
    std::string name = macro_name(argument(t, 80));
    CharStream& in = t.tok.stream();
    while (in.peek() == ' ' || in.peek() == '=') in.get();
    std::string target = argument(t, 80);
    if (name.empty()) return;
    Macro m;
    m.name = name;
    if (const Macro* old = find_macro(macro_name(target))) {
        m = *old;
        m.name = name;
    } else {
        m.body = target;
    }
    const bool global = take_global_next();
    if (m.body == "\\" + name || keeps_builtin(t, name)) return;   // \let\a\a changes nothing
    define_macro(m, DefineMode::redefine, global);
}

void h_makeat(Translator& t, const Command& c) { t.tok.at_letter = c.name == "makeatletter"; }

void h_newenvironment(Translator& t, const Command& c) {
    take_star(t);
    EnvMacro e;
    e.begin.name = trimmed(argument(t, 80));
    std::string n;
    if (t.tok.read_optional(n, 16)) e.begin.params = std::atoi(n.c_str());
    std::string def;
    if (t.tok.read_optional(def, kArgMax)) {
        e.begin.has_default = true;
        e.begin.default_arg = def;
    }
    e.begin.body = t.tok.mark_at_names(argument(t, kMacroBodyMax));
    e.end = t.tok.mark_at_names(argument(t, kMacroBodyMax));
    define_environment(e, c.name == "renewenvironment" ? DefineMode::redefine : DefineMode::define);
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

