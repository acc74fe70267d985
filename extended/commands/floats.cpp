// Figures and tables: captions, labels, pictures (\includegraphics, epsf),
// \graphicspath and sub-floats.

#include "extended/commands/floats.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "extended/commands/environments.h"
#include "extended/commands/picture_place.h"
#include "extended/engine/document.h"
#include "extended/engine/handler_args.h"
#include "extended/engine/language.h"
#include "extended/engine/translator.h"
#include "extended/packages/algorithms.h"
#include "extended/pictures/picture_rtf.h"
#include "extended/structure/counters.h"
#include "extended/structure/fixed_names.h"
#include "extended/structure/front_matter.h"
#include "extended/structure/labels.h"
#include "input/macros.h"
#include "rtf/field.h"
#include "state/options.h"

void h_caption(Translator& t, const Command& c) {
    std::string kind;
    const bool star = take_star(t);   // \captionof*{figure}{...}: after the kind
    if (c.name == "captionof") kind = trimmed(argument(t));
    const bool unnumbered = take_star(t) || star;   // \caption*: the caption package's, no number, not listed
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
    if (unnumbered) {
        open_caption_paragraph(t);
        return enter_argument(t);
    }
    if (sub) {
        // "(a) text", centred, not listed in the outline.
        const std::string letter = step_subfloat(kind == "table");
        open_caption_paragraph(t);
        t.put_text("(" + letter + ") ");
        return enter_argument(t);
    }
    if (kind == "algorithm") {
        // The algorithm package's float: its own word and numbers, not in the lists of figures.
        // Its ruled style: "Algorithm 1 Title" at the left between two rules
        // (a third closes the float).
        const std::string number = step_algorithm();
        const bool ruled = algorithm_float_is_ruled();
        open_caption_paragraph(t);
        if (ruled) {
            t.top().par.align = Align::left;
            t.top().par.ruled = true;
        }
        put_caption_head(t, "algorithmname", algorithm_word(), number, ruled ? " " : "", ruled);   // ruled: bold, as float sets it
        note_caption_x(t, kind, number, short_title);
        return enter_argument(t);
    }
    std::string number = kind == "table" ? step_table() : step_figure();
    open_caption_paragraph(t);
    if (kind == "table") put_caption_head(t, "tablename", words().table, number);
    else put_caption_head(t, "figurename", words().figure, number);
    note_caption_x(t, kind, number, short_title);
    // The caption's own text: its "{" belongs to the group already open.
    enter_argument(t);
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
    put_picture(t, opts, name, picture_context(t));
}

void h_label(Translator& t, const Command&) {
    std::string key = trimmed(argument(t));
    record_label(key, current_label_S, current_kind_S, current_title_S);
    // Where a reference leads: a bookmark (the reader finds its page, a link its place).
    if (!t.preamble && is_reference_target(key)) {
        std::string mark;
        write_bookmark(mark, key, "");
        t.put_mark(mark);
    }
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

void h_size_box(Translator& t, const Command& c) {
    // \resizebox{width}{height}{..} ("!" keeps the ratio) and \scalebox{s}[v]{..}:
    // the pictures inside take that size; the rest of the text is as it is.
    std::string size;
    take_star(t);
    double scale = 1;
    if (c.name == "scalebox") {
        const std::string factor = trimmed(argument(t));
        char* end = nullptr;
        const double s = std::strtod(factor.c_str(), &end);
        if (end != factor.c_str() && *end == '\0' && s > 0 && s < 100) scale = s;
        drop_optionals(t);
    } else {
        const std::string width = trimmed(argument(t)), height = trimmed(argument(t));
        if (width != "!") size = "width=" + width;
        if (height != "!") size += (size.empty() ? "height=" : ",height=") + height;
        if (width != "!" && height != "!") size += ",keepaspectratio=false";
    }
    if (t.preamble) return;
    Group g = t.top();
    g.brace = true;
    g.env.clear();
    g.close = OnClose::nothing;
    g.short_arg = false;
    if (!size.empty()) g.picture_size = size;
    g.picture_scale *= scale;
    open_argument_group(t, std::move(g));
}
