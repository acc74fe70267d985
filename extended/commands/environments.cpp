#include "extended/commands/environments.h"

#include <cstdio>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <string>

#include "extended/commands/math_glue.h"
#include "extended/engine/handler_args.h"
#include "extended/engine/language.h"
#include "extended/engine/list_plan.h"
#include "extended/engine/macro_call.h"
#include "extended/packages/document_files.h"
#include "extended/packages/glossary.h"
#include "extended/pictures/picture_rtf.h"
#include "extended/structure/list_items.h"
#include "extended/structure/references.h"
#include "state/options.h"

#include "extended/commands/document_start.h"
#include "extended/engine/input_files.h"
#include "extended/engine/page_estimate.h"
#include "extended/engine/translator.h"
#include "extended/math/math_rtf.h"
#include "extended/reading/source_scan.h"
#include "extended/packages/colors.h"
#include "extended/packages/algorithms.h"
#include "extended/packages/beamer.h"
#include "extended/packages/letters.h"
#include "extended/commands/picture_place.h"
#include "extended/engine/document.h"
#include "extended/programs/tex_picture.h"
#include "extended/programming/tex_state.h"
#include "extended/structure/counters.h"
#include "extended/structure/fixed_names.h"
#include "extended/structure/labels.h"
#include "rtf/field.h"
#include "extended/structure/page_setup.h"
#include "extended/structure/structure.h"
#include "extended/structure/theorems.h"
#include "extended/tables/tabular_rtf.h"
#include "extended/units/length_twips.h"
#include "input/ascii.h"
#include "input/macros.h"
#include "output/fonts.h"
#include "rtf/char_format.h"
#include "rtf/page.h"
#include "rtf/paragraph.h"
#include "rtf/text.h"

bool listings_framed_fl = false;

void reset_listings_style() { listings_framed_fl = false; }

namespace {

// The space LaTeX keeps around a list, a quotation, a verbatim block, a
// float or a theorem (\topsep, at its natural length: 8pt at 10pt, about
// 10pt at 12pt), where paragraphs have none between them; about half inside
// a list (the deeper levels' \topsep).
int block_skip() { return (list_depth() > 0 ? 4 : 8) * body_size_hp; }

// An environment set off from the text around it by block_skip().
bool sets_off(const Environment& e) {
    switch (e.kind) {
        case EnvKind::block:
            return e.arg != "landscape" && e.arg != "columns" && !e.arg.starts_with("line") && e.arg != "frame" &&
                   e.arg != "letter" && e.arg != "algorithmic" && !e.arg.empty();
        case EnvKind::list:
        case EnvKind::verbatim:
        case EnvKind::float_env:
        case EnvKind::tabbing:
        case EnvKind::abstract:
            return true;
        default:
            return false;
    }
}

bool theorem_like(std::string_view name) { return name == "proof" || theorem_find(name) != nullptr; }

// A formula (its delimiters with it) of built-in signs only, none of which
// calls the text writer, labels or tags.
bool inert_formula(std::string_view formula) {
    return !math_source_has(formula, [](std::string_view name, const MathSymbol* s) {
        return find_macro(name) || s == nullptr || s->kind == MathKind::Text || s->kind == MathKind::Label ||
               s->kind == MathKind::Tag || s->kind == MathKind::NoTag || s->kind == MathKind::Begin;
    });
}

// A cell whose translation can number, label, cite, count or define
// nothing: built-in formats, sizes, symbols and accents, and formulas of
// built-in signs. A pass that lays no table out need not translate it.
bool inert_cell(const Translator& t, std::string_view cell) {
    for (std::size_t i = 0; i < cell.size();) {
        const std::size_t start = i;
        if (skip_math(cell, i)) {
            if (!inert_formula(cell.substr(start, i - start))) return false;
            continue;
        }
        const std::string_view name = command_at(cell, i);
        if (name == "verb" && !find_macro(name)) {   // its text as it stands, up to its delimiter again
            std::size_t at = i + 5;
            if (at < cell.size() && cell[at] == '*') ++at;
            if (at >= cell.size()) return false;
            const std::size_t end = cell.find(cell[at], at + 1);
            if (end == std::string_view::npos) return false;
            i = end + 1;
            continue;
        }
        if (!name.empty()) {
            if (find_macro(name)) return false;
            const Command* c = t.known_command(name);
            if (c == nullptr || c->kind == Kind::handler || c->kind == Kind::heading || c->kind == Kind::page_break)
                return false;
        }
        skip_token(cell, i);
    }
    return true;
}

// True when listings' frame= value draws a box around the lines: single,
// shadowbox, or all four sides (trbl, TRBL).
bool framing(std::string_view options, bool otherwise) {
    for (const KeyValue& kv : key_values(options)) {
        if (kv.key != "frame") continue;
        std::string sides;
        for (char c : kv.value) sides += ascii_lower(c);
        otherwise = kv.value == "single" || kv.value == "shadowbox" ||
                    (sides.size() == 4 && sides.find('t') != std::string::npos && sides.find('r') != std::string::npos &&
                     sides.find('b') != std::string::npos && sides.find('l') != std::string::npos);
    }
    return otherwise;
}

}  // namespace

void h_lstset(Translator& t, const Command&) { listings_framed_fl = framing(argument(t, kArgMax), listings_framed_fl); }

namespace {

// Kept sorted by name (byte order): looked up, not scanned.
const Environment environment_rows[] = {
    {"BVerbatim", EnvKind::verbatim, "", 0},
    {"Center", EnvKind::block, "center", 0},
    {"FlushLeft", EnvKind::block, "left", 0},
    {"FlushRight", EnvKind::block, "right", 0},
    {"LVerbatim", EnvKind::verbatim, "", 0},
    {"SCfigure", EnvKind::float_env, "figure", 0},
    {"Verbatim", EnvKind::verbatim, "", 0},
    {"abstract", EnvKind::abstract, "", 0},
    {"addmargin", EnvKind::keep, "", 1},
    {"adjustbox", EnvKind::keep, "", 1},
    {"alertblock", EnvKind::block, "titled", 0},
    {"algorithm", EnvKind::float_env, "algorithm", 0},
    {"algorithmic", EnvKind::block, "algorithmic", 0},
    {"align", EnvKind::math, "", 0},
    {"align*", EnvKind::math, "", 0},
    {"alignat", EnvKind::math, "", 1},
    {"alignat*", EnvKind::math, "", 1},
    {"alltt", EnvKind::verbatim, "", 0},
    {"array", EnvKind::tabular, "", 0},
    {"block", EnvKind::block, "titled", 0},
    {"boxedminipage", EnvKind::block, "boxed", 1},
    {"center", EnvKind::block, "center", 0},
    {"changemargin", EnvKind::keep, "", 2},
    {"circuitikz", EnvKind::comment, "drawing", 0},
    {"column", EnvKind::keep, "", 1},
    {"columns", EnvKind::keep, "", 0},
    {"comment", EnvKind::comment, "", 0},
    {"description", EnvKind::list, "d", 0},
    {"displaymath", EnvKind::math, "", 0},
    {"doublespace", EnvKind::block, "line480", 0},
    {"enumerate", EnvKind::list, "e", 0},
    {"eqnarray", EnvKind::math, "", 0},
    {"eqnarray*", EnvKind::math, "", 0},
    {"equation", EnvKind::math, "", 0},
    {"equation*", EnvKind::math, "", 0},
    {"exampleblock", EnvKind::block, "titled", 0},
    {"figure", EnvKind::float_env, "figure", 0},
    {"figure*", EnvKind::float_env, "figure", 0},
    {"filecontents", EnvKind::comment, "", 0},
    {"filecontents*", EnvKind::comment, "", 0},
    {"flalign", EnvKind::math, "", 0},
    {"flalign*", EnvKind::math, "", 0},
    {"flushleft", EnvKind::block, "left", 0},
    {"flushright", EnvKind::block, "right", 0},
    {"forest", EnvKind::comment, "drawing", 0},
    {"frame", EnvKind::block, "frame", 0},
    {"framed", EnvKind::block, "boxed", 0},
    {"gather", EnvKind::math, "", 0},
    {"gather*", EnvKind::math, "", 0},
    {"itemize", EnvKind::list, "i", 0},
    {"justify", EnvKind::block, "", 0},
    {"landscape", EnvKind::block, "landscape", 0},
    {"leftbar", EnvKind::block, "", 0},
    {"letter", EnvKind::block, "letter", 0},
    {"longtable", EnvKind::tabular, "", 0},
    {"longtabu", EnvKind::tabular, "", 0},
    {"longtblr", EnvKind::tabular, "", 0},
    {"lstlisting", EnvKind::verbatim, "", 0},
    {"math", EnvKind::inline_math, "", 0},
    {"mdframed", EnvKind::block, "boxed", 0},
    {"minipage", EnvKind::keep, "", 1},
    {"minted", EnvKind::verbatim, "", 0},
    {"mpsupertabular", EnvKind::tabular, "", 0},
    {"multicols", EnvKind::block, "columns", 0},
    {"multicols*", EnvKind::block, "columns", 0},
    {"multline", EnvKind::math, "", 0},
    {"multline*", EnvKind::math, "", 0},
    {"onehalfspace", EnvKind::block, "line360", 0},
    {"pgfpicture", EnvKind::comment, "drawing", 0},
    {"picture", EnvKind::comment, "drawing", 0},
    {"pspicture", EnvKind::comment, "drawing", 0},
    {"quotation", EnvKind::block, "quote", 0},
    {"quote", EnvKind::block, "quote", 0},
    {"shaded", EnvKind::block, "", 0},
    {"sidewaysfigure", EnvKind::float_env, "figure", 0},
    {"sidewaystable", EnvKind::float_env, "table", 0},
    {"singlespace", EnvKind::block, "line0", 0},
    {"singlespace*", EnvKind::block, "line0", 0},
    {"snugshade", EnvKind::block, "", 0},
    {"spacing", EnvKind::block, "line", 0},
    {"subfigure", EnvKind::keep, "", 1},
    {"subtable", EnvKind::keep, "", 1},
    {"supertabular", EnvKind::tabular, "", 0},
    {"supertabular*", EnvKind::tabular, "", 0},
    {"tabbing", EnvKind::tabbing, "", 0},
    {"table", EnvKind::float_env, "table", 0},
    {"table*", EnvKind::float_env, "table", 0},
    {"tabu", EnvKind::tabular, "", 0},
    {"tabular", EnvKind::tabular, "", 0},
    {"tabular*", EnvKind::tabular, "", 0},
    {"tabularx", EnvKind::tabular, "", 0},
    {"tabulary", EnvKind::tabular, "", 0},
    {"talltblr", EnvKind::tabular, "", 0},
    {"tblr", EnvKind::tabular, "", 0},
    {"tcolorbox", EnvKind::block, "boxed", 0},
    {"thebibliography", EnvKind::bibliography, "", 1},
    {"tikzcd", EnvKind::comment, "drawing", 0},
    {"tikzpicture", EnvKind::comment, "drawing", 0},
    {"titlepage", EnvKind::keep, "", 0},
    {"verbatim", EnvKind::verbatim, "", 0},
    {"verbatim*", EnvKind::verbatim, "", 0},
    {"verse", EnvKind::block, "verse", 0},
    {"wrapfigure", EnvKind::float_env, "figure", 2},
    {"wraptable", EnvKind::float_env, "table", 2},
    {"xltabular", EnvKind::tabular, "", 0},
};

void drop_arguments(Translator& t, int n) {
    std::string opt;
    while (t.tok.read_optional(opt, kArgMax)) {
    }
    bool cut = false;
    for (int k = 0; k < n; ++k) t.tok.read_argument(kArgMax, cut);
}

bool blank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// Text as typed up to \end{name}, a fixed-pitch paragraph for each line;
// dropped when keep is false.
// The characters a verbatim line looks at one by one: its end, a tab, and
// the brace that may close \end{...}.
constexpr std::array<bool, 256> kVerbatimStop = [] {
    std::array<bool, 256> stop{};
    stop[static_cast<unsigned char>('\n')] = true;
    stop[static_cast<unsigned char>('\t')] = true;
    stop[static_cast<unsigned char>('}')] = true;
    return stop;
}();

// listings' caption= and label=: a numbered caption above the code, as
// listings sets it ("Listing 1: ..."; \lstlistingname as the document sets it).
void listing_caption(Translator& t, std::string_view opts) {
    std::string caption, label;
    for (const KeyValue& kv : key_values(opts)) {
        if (kv.bare) continue;
        if (kv.key == "caption" && caption.empty()) caption = kv.value;
        if (kv.key == "label" && label.empty()) label = kv.value;
    }
    if (caption.empty()) return;
    const std::string number = step_listing();
    if (!label.empty()) record_label(label, number, "listing");
    open_caption_paragraph(t);
    put_caption_head(t, "lstlistingname", "Listing", number);
    t.put_inline(caption);
    t.close_group();
    if (!label.empty() && is_reference_target(label)) {   // where a reference leads: the caption
        std::string mark;
        write_bookmark(mark, label, "");
        t.put_mark(mark);
    }
}

void verbatim_lines(Translator& t, std::string_view name, bool keep, std::string* source = nullptr) {
    // Options only where they stand on the \begin line: the next line is text.
    std::string opt;
    if (!t.tok.at_line_end() && t.tok.stream().peek() == '[') t.tok.read_optional(opt, kArgMax);
    if (name == "minted" && !t.tok.at_line_end() && t.tok.stream().peek() == '{') {
        bool cut = false;
        t.tok.read_argument(kArgMax, cut);
    }
    const std::string end = "\\end{" + std::string(name) + "}";
    if (keep && !opt.empty()) listing_caption(t, opt);
    if (source) {
        *source = "\\begin{" + std::string(name) + "}";
        if (!opt.empty()) *source += "[" + opt + "]";
        *source += '\n';
    }
    if (keep) {
        t.end_paragraph();
        Group g = environment_group(t, name);
        if (name == "lstlisting" && framing(opt, listings_framed_fl)) {
            g.par.boxed = true;
            g.close = OnClose::frame_end;
        }
        g.par.fixed = true;
        g.par.align = Align::left;
        g.par.first = 0;
        g.par.space_before = 0;   // its lines stand close; the block keeps its space above (the first line's)
        g.fmt = CharFormat{};
        g.fmt.fixed = true;
        g.fmt.size = 20;
        t.open_group(std::move(g));
    }
    CharStream& in = t.tok.stream();
    std::string line;
    bool first = true;
    const auto write_line = [&](bool whole) {
        if (source && source->size() < kBlockMax) {
            *source += line;
            if (whole) *source += '\n';
        }
        if (!keep) return;
        t.start_paragraph();
        if (!line.empty()) t.put_text(line);
        if (whole) t.end_paragraph();
    };
    for (;;) {
        // Characters that are neither a line end, a tab, nor the end's
        // closing brace are taken in runs.
        const std::string_view w = in.window();
        const std::size_t room = 4096 - line.size() % 4096;
        const std::size_t limit = w.size() < room ? w.size() : room;
        std::size_t k = 0;
        while (k < limit && !kVerbatimStop[static_cast<unsigned char>(w[k])]) ++k;
        if (k > 0) {
            line.append(w.data(), k);
            in.skip(k);
        }
        const int c = in.get();
        if (c < 0) {
            if (!blank(line)) write_line(true);
            break;
        }
        if (c == '\n') {
            if (!(first && blank(line))) write_line(true);
            line.clear();
            first = false;
            continue;
        }
        if (c == '\t') {
            line.append(8 - line.size() % 8, ' ');
        } else {
            line += static_cast<char>(c);
        }
        if (c == '}' && line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0) {
            line.resize(line.size() - end.size());
            if (!blank(line)) write_line(true);
            break;
        }
        if (line.size() >= 4096 && (static_cast<unsigned char>(line.back()) < 0x80)) {
            write_line(false);
            line.clear();
            first = false;
        }
    }
    if (keep) {
        t.end_paragraph();
        t.close_environment(name);
        t.space_before_next(block_skip());
    }
}

// A picture TeX draws (TikZ, pgfplots, circuitikz, forest, picture): typeset
// by TeX where the machine has it, in the pass whose output is kept; else a
// framed placeholder naming its kind, with a warning.
void tex_drawing(Translator& t, const std::string& kind, const std::string& source) {
    // TeX is tried in the pass whose output is kept, once for each picture:
    // its warning comes from there (with -notex: from the first pass).
    std::FILE* warn = nullptr;
    const char* reason = "drawn by TeX, not converted (-notex)";
    if (kind == "pspicture") {   // PostScript's (pstricks): pdflatex does not draw it
        if (Pass_int == 1) warn = stdout;
        reason = "drawn by PostScript (pstricks), not converted";
    } else if (!tex_pictures_fl) {
        if (Pass_int == 1) warn = stdout;
    } else if (!t.output_discarded()) {
        const TexDrawing drawing = tex_picture_pdf(source, document_file(), stdout);
        if (drawing.pdf) {
            PictureContext ctx = picture_context(t);
            ctx.made_path = *drawing.pdf;
            // \tikz among words stays among them, as TeX sets a box in the line.
            return put_picture(t, "", kind, ctx, kind == "tikz" && t.in_para);
        }
        if (drawing.fresh) warn = stdout;
        reason = drawing.no_tex ? "drawn by TeX, which is not installed (pdflatex)" : "TeX failed on it or ran out of time";
    }
    std::string rtf;
    write_placeholder(kind, reason, warn, [&rtf](std::string_view piece) { rtf += piece; });
    // Among words the picture is named in brackets, as in a table cell.
    if (kind == "tikz" && t.in_para) return t.put_text("[picture: tikz]");
    if (!rtf.empty() && rtf.back() == '\n') rtf.pop_back();
    t.put_block(rtf);
}

// g's text on pages turned across: a section of its own, and one on the
// document's page after it.
void turn_pages_across(Translator& t, Group& g) {
    t.put_section_break(section_page_rtf(true));
    g.close = OnClose::section;
    g.section_after = section_page_rtf(false);
}

void block(Translator& t, const Environment& e) {
    if (e.arg == "frame") return begin_frame(t, e.name);
    if (e.arg == "letter") return begin_letter(t, e.name);
    if (e.arg == "algorithmic") {   // [n]: every n-th line numbered
        std::string every;
        t.tok.read_optional(every, kArgMax);
        return begin_algorithmic(t, std::atoi(every.c_str()));
    }
    std::string options;
    if (e.arg == "boxed") t.tok.read_optional(options, kArgMax);   // framed's, mdframed's, tcolorbox's keys
    std::string title;   // beamer's block{title}
    if (e.arg == "titled") {
        skip_overlay_spec(t);
        title = argument(t, kArgMax);
    }
    drop_arguments(t, e.n);
    t.end_paragraph();
    Group g = environment_group(t, e.name);
    g.close = OnClose::end_paragraph;
    if (e.arg == "boxed" || e.arg == "titled") {
        // A frame around its paragraphs; tcolorbox's title= (a beamer
        // block's argument) in bold atop them.
        g.par.boxed = true;
        g.close = OnClose::frame_end;
        if (e.arg == "boxed") title = trimmed(option_value(options, "title"));
        t.open_group(std::move(g));
        if (!title.empty()) {
            Group bold = t.top();
            bold.fmt.bold = true;
            bold.brace = false;
            bold.env.clear();
            bold.close = OnClose::nothing;
            t.open_group(std::move(bold));
            t.put_inline(title);
            t.close_group();
            t.end_paragraph();
        }
        return;
    }
    if (e.arg == "center") g.par.align = Align::center;
    else if (e.arg == "left") g.par.align = Align::left;
    else if (e.arg == "right") g.par.align = Align::right;
    else if (e.arg == "quote") {
        g.par.left += 567, g.par.right += 567;
        if (e.name == "quote") g.par.first = 0;   // quotation indents its paragraphs, quote does not
    }
    else if (e.arg == "verse") g.par.left += 567, g.par.align = Align::left, g.par.first = 0;
    else if (e.arg == "landscape" && !t.inline_only) turn_pages_across(t, g);   // lscape, pdflscape
    else if (e.arg == "columns" && !t.inline_only) {
        // multicol's multicols{n}[head]: a section of n columns on the same page, one column after it.
        const int n = std::clamp(std::atoi(trimmed(argument(t)).c_str()), 1, 10);
        std::string head;
        t.tok.read_optional(head, kArgMax);
        t.put_continuous_section(columns_rtf(n));
        g.close = OnClose::columns_end;
        g.section_after = document_columns_rtf();
        if (!trimmed(head).empty()) {
            t.open_group(std::move(g));
            t.put_inline(head);
            t.end_paragraph();
            return;
        }
    }
    else if (e.arg == "columns") argument(t);
    else if (e.arg == "line") g.par.line_spacing = stretch_spacing(argument(t));   // spacing{1.5}
    else if (e.arg.starts_with("line")) g.par.line_spacing = std::atoi(std::string(e.arg.substr(4)).c_str());
    t.open_group(std::move(g));
}

void list(Translator& t, const Environment& e) {
    const ListKind kind = e.arg == "e" ? ListKind::enumerate : e.arg == "d" ? ListKind::description : ListKind::itemize;
    begin_list_x(t, e.name, kind);
}

// The ends that stop a raw read besides its own: the document's macros that
// stand for its own end, \end{document} and the end of every environment
// open around it (a document environment whose end code closes this one).
// A read stopped by one of them puts it back.
std::vector<std::string> raw_ends(Translator& t, std::vector<std::string> own) {
    // The document's shorthands for the ends (\def\eea{\end{eqnarray}}).
    const std::size_t mine = own.size();
    for (std::size_t k = 0; k < mine; ++k)
        if (own[k].compare(0, 5, "\\end{") == 0)
            for (const std::string& name : macros_holding(own[k], 8)) own.push_back("\\" + name);
    own.push_back("\\end{document}");
    for (const Group& g : t.groups())
        if (!g.brace && !g.env.empty() && own.size() < 40) own.push_back("\\end{" + g.env + "}");
    return own;
}

// Reads raw source up to one of own (which: its index), stopping at the
// ends of raw_ends too (which -1; that end is put back to be read again).
std::string read_raw(Translator& t, const std::vector<std::string>& own, std::size_t max, bool stop_at_par,
                     int& which) {
    const std::vector<std::string> ends = raw_ends(t, own);
    std::string body = t.tok.read_until(ends, max, true, stop_at_par, which);
    if (which >= static_cast<int>(own.size())) {
        t.tok.stream().unread(ends[static_cast<std::size_t>(which)]);
        which = -1;
    }
    return body;
}

void display_math(Translator& t, const Environment& e) {
    bool cut = false;
    for (int k = 0; k < e.n; ++k) t.tok.read_argument(kArgMax, cut);
    int which = -1;
    std::string body = read_raw(t, {"\\end{" + std::string(e.name) + "}"}, kMathMax, false, which);
    write_display_math(t, e.name, body);
}

void inline_math(Translator& t, const Environment& e) {
    int which = -1;
    std::string body = read_raw(t, {"\\end{" + std::string(e.name) + "}"}, kMathMax, true, which);
    write_inline_math(t, body);
}

void tabular(Translator& t, const Environment& e) {
    const std::string begin = "\\begin{" + std::string(e.name) + "}";
    const std::string end = "\\end{" + std::string(e.name) + "}";
    std::string src;
    int depth = 0;
    while (src.size() < kBlockMax) {
        int which = -1;
        src += read_raw(t, {end, begin}, kBlockMax - src.size(), false, which);
        if (which == 1) {
            src += begin;
            ++depth;
        } else if (which == 0 && depth > 0) {
            src += end;
            --depth;
        } else {
            break;
        }
    }
    if (t.preamble) return;
    CellHooks hooks;
    hooks.layout = !t.output_discarded();
    // A table that is not laid out has its cells translated only for what
    // they number, label and define: an inert cell does none of it.
    hooks.text = [&t](std::string_view cell) { return t.cell_piece(cell); };
    hooks.inert = [&t](std::string_view cell) { return inert_cell(t, cell); };
    hooks.shade = [](std::string_view model, std::string_view spec) { return color_index_of(model, spec); };
    hooks.alternate = RowColors{t.top().rowcolors_start, ShadeSpec{{}, t.top().rowcolors_odd}, ShadeSpec{{}, t.top().rowcolors_even}};
    hooks.warn = [](const std::string& warning) {
        if (Pass_int == 1) std::fprintf(stdout, "Warning: %.300s\n", warning.c_str());
    };
    // A longtable's caption, numbered with the tables of the floats (a \label
    // after it names this number) and listed in the outline.
    hooks.caption = [&t](std::string_view latex, bool numbered) {
        if (!numbered) return t.cell_piece(latex);
        const std::string number = step_table();
        ShownFont bold;
        bold.bold = true;
        InlineRtf caption;
        caption.rtf = "{\\b ";
        if (const Macro* m = find_macro("tablename"); m && m->params == 0)
            append_piece(caption, t.inline_piece("\\tablename ", false, bold));
        else
            append_text(caption, words().table, bold);
        append_text(caption, " " + number + ": ", bold);
        caption.rtf += "}";
        const InlineRtf text = t.cell_piece(latex);
        append_piece(caption, text);
        caption.in_line = text.in_line;
        return caption;
    };
    const bool centred = t.top().par.align == Align::center;
    // The cells take the character format in force where the table starts:
    // the body font, not a heading's bold or the spacer's one point.
    std::string rtf;
    if (!t.inline_only) {
        write_plain_reset(rtf);
        write_base_font(rtf, t.lang_code());
        rtf += '\n';
    }
    rtf += tabular_rtf(e.name, src, centred, hooks);
    // A paragraph one point high after the table: readers join tables with
    // no paragraph between them into one (two tabulars a blank line apart).
    if (!t.inline_only) {
        rtf += '\n';
        write_spacer_paragraph(rtf);
    }
    t.put_block(rtf);
}

// The twips of a width argument against the \linewidth around; 0 when it is no length.
int width_twips(Translator& t, const std::string& arg) {
    const std::optional<int> twips = length_twips(arg, line_width_twips(t));
    return twips && *twips > 0 ? std::min(*twips, column_width_twips() * 4) : 0;
}

void float_env(Translator& t, const Environment& e) {
    // wrapfigure[lines]{place}[overhang]{width}: \linewidth inside is its width.
    std::string opt;
    while (t.tok.read_optional(opt, kArgMax)) {
    }
    bool cut = false;
    int width = 0;
    for (int k = 0; k < e.n; ++k) {
        const std::string arg = t.tok.read_argument(kArgMax, cut);
        while (t.tok.read_optional(opt, kArgMax)) {
        }
        if (k == 1) width = width_twips(t, arg);
    }
    start_float();
    t.end_paragraph();
    Group g = environment_group(t, e.name);
    if (width > 0) g.line_width = width;
    g.par.first = 0;   // a float's paragraphs are not indented (LaTeX resets \parindent in its box)
    g.close = OnClose::end_paragraph;
    if (e.name.starts_with("sideways") && !t.inline_only) turn_pages_across(t, g);   // rotating's floats
    t.open_group(std::move(g));
    // algorithm2e's algorithm holds its code itself.
    if (e.arg == "algorithm" && was_loaded("algorithm2e", false)) begin_algorithm2e(t, e.name);
}

// A bold centred paragraph of its own (the abstract's and the bibliography's heading).
void title_paragraph(Translator& t, const char* text, int size = 0) {
    Group h = t.top();
    h.brace = true;
    h.env.clear();
    h.close = OnClose::end_paragraph;
    h.par.align = Align::center;
    h.fmt = CharFormat{};
    h.fmt.bold = true;
    if (size > 0) h.fmt.size = size;
    t.open_group(std::move(h));
    t.put_text(text);
    t.close_group();
}

void abstract(Translator& t, const Environment& e) {
    t.end_paragraph();
    // In a class without chapters the abstract is set small, its title too,
    // a little apart from its text, as article sets it.
    constexpr int kSmall = 22;   // \small, half-points at 12pt
    const bool small = !has_chapters_fl && t.top().par.space_after == 0;
    title_paragraph(t, words().abstract, small ? kSmall : 0);
    if (small) t.add_space_before_next(3 * body_size_hp);
    Group g = environment_group(t, e.name);
    if (small) g.fmt.size = kSmall;
    g.close = OnClose::end_paragraph;
    g.par.left += 567;
    g.par.right += 567;
    t.open_group(std::move(g));
}

void bibliography(Translator& t, const Environment& e) {
    drop_arguments(t, e.n);
    // \printbibliography's title= or heading=none, for this list alone.
    if (bib_heading_none_fl_int) {
    } else if (!bib_heading_S.empty()) {
        write_own_heading_x(t, bib_heading_S);
    } else {
        write_generated_heading_x(t, has_chapters_fl ? "bibname" : "refname",
                                  has_chapters_fl ? words().bibliography : words().references);
    }
    bib_heading_S.clear();
    bib_heading_none_fl_int = 0;
    begin_list_x(t, e.name, ListKind::bibliography);
}

void tabbing(Translator& t, const Environment& e) {
    t.end_paragraph();
    Group g = environment_group(t, e.name);
    g.close = OnClose::end_paragraph;
    g.tabbing = true;
    g.par.align = Align::left;
    t.open_group(std::move(g));
}

// After a sub-figure: reads what stands before the next one (blanks, one
// line end, comments, \hfill, \quad, \hspace{..}) into read_ahead, and true
// with its width when a sub-figure of the same name follows; false where
// anything else comes (read_ahead then holds what was read: it goes back).
bool another_part(Translator& t, std::string_view env, std::string& read_ahead, std::string& width) {
    CharStream& in = t.tok.stream();
    bool line_end = false;
    for (;;) {
        const int c = in.peek();
        if (c == ' ' || c == '\t' || c == '~') {
            read_ahead += static_cast<char>(in.get());
        } else if (c == '\n') {
            if (line_end) return false;   // a blank line: the next one goes below
            line_end = true;
            read_ahead += static_cast<char>(in.get());
        } else if (c == '%') {
            // A comment takes its line end with it.
            while (in.peek() >= 0 && in.peek() != '\n') read_ahead += static_cast<char>(in.get());
            if (in.peek() == '\n') read_ahead += static_cast<char>(in.get());
        } else if (c == '\\') {
            std::string word(1, static_cast<char>(in.get()));
            while (word.size() < 16 && ((in.peek() >= 'a' && in.peek() <= 'z') || in.peek() == '*'))
                word += static_cast<char>(in.get());
            read_ahead += word;
            line_end = false;   // a line that holds glue is no blank line
            bool cut = false;
            if (word == "\\hspace" || word == "\\hspace*") {
                read_ahead += "{" + t.tok.read_argument(kArgMax, cut) + "}";
            } else if (word == "\\begin" && in.peek() == '{') {
                const std::string name = t.tok.read_argument(kArgMax, cut);
                read_ahead += "{" + name + "}";
                if (name != env) return false;
                std::string o;
                while (t.tok.read_optional(o, kArgMax)) {
                }
                width = t.tok.read_argument(kArgMax, cut);
                read_ahead.clear();
                return true;
            } else if (word != "\\hfill" && word != "\\quad" && word != "\\qquad" && word != "\\enspace" &&
                       word != "\\centering") {
                return false;
            }
        } else {
            return false;
        }
    }
}

// Sub-figures and minipages that stand side by side in LaTeX (nothing but
// blanks, \hfill or a space between them, no blank line), in a float or where
// a paragraph begins: the first one's width was just read, its body comes
// next. When another follows, all of them are read and given back as one row
// of a borderless table, a cell of its width for each, its caption on a line
// below its picture. False, with the stream as it was, for one alone or for
// boxes among a paragraph's words outside a float (they stay in its line).
bool side_by_side(Translator& t, std::string_view env, const std::string& width) {
    constexpr int kSideBySideMax = 6;
    if (t.inline_only || width.empty()) return false;
    bool in_float = false;
    for (auto it = t.groups().rbegin(); it != t.groups().rend() && !in_float; ++it) {
        const Environment* e = it->brace ? nullptr : find_environment(it->env);
        in_float = e && e->kind == EnvKind::float_env;
    }
    if (!in_float && t.in_para) return false;
    CharStream& in = t.tok.stream();
    const std::string end = "\\end{" + std::string(env) + "}";
    const std::string begin = "\\begin{" + std::string(env) + "}";
    std::vector<std::pair<std::string, std::string>> parts;   // width, body
    std::string next_width = width;
    std::string read_ahead;                                    // what was read after the last part
    bool more = true;   // another one follows, its begin and width read
    for (int k = 0; more && k < kSideBySideMax; ++k) {
        int which = -1;
        std::string body = t.tok.read_until({std::string_view(end)}, kArgMax, false, false, which);
        if (which != 0) {   // no end: give everything back, the first one's begin excepted (it was read)
            std::string back;
            for (std::size_t j = 0; j < parts.size(); ++j)
                back += (j ? begin + "{" + parts[j].first + "}" : std::string()) + parts[j].second + end;
            back += (parts.empty() ? std::string() : begin + "{" + next_width + "}") + body;
            in.unread(std::move(back));
            return false;
        }
        parts.emplace_back(next_width, std::move(body));
        // Between this part and a next one: blanks, one line end, \hfill and its kin.
        read_ahead.clear();
        more = another_part(t, env, read_ahead, next_width);
    }
    // Past kSideBySideMax the next one begins a row of its own.
    if (more) read_ahead = begin + "{" + next_width + "}";
    if (parts.size() < 2) {
        in.unread(read_ahead);
        in.unread(parts.front().second + end);
        return false;
    }
    // The row: a centred cell for each, of its width; its caption below its picture.
    std::string spec = "@{}", row;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        // a sub-figure's caption is centred under it; a minipage's text is set as it comes
        spec += (env == "minipage" ? std::string("p{") : std::string(">{\\centering}p{")) + parts[k].first + "}@{}";
        const std::string& body = parts[k].second;
        const std::string open = begin + "{" + parts[k].first + "}";
        const std::size_t caption = body.find("\\caption");
        row += k ? " & " : "";
        // A caption below something: on a line of its own in the cell.
        if (caption == std::string::npos || trim_blanks(std::string_view(body).substr(0, caption)).empty()) row += open + body + end;
        else row += open + body.substr(0, caption) + end + "\\newline " + open + body.substr(caption) + end;
    }
    in.unread(read_ahead);
    in.push_expansion("\\begin{tabular}{" + spec + "}" + row + "\\\\\\end{tabular}");
    return true;
}

void keep(Translator& t, const Environment& e) {
    // A title page that is the document's first page shows no number.
    if (e.name == "titlepage" && Pass_int == 1 && on_first_page()) title_page_fl_int = 1;
    if (e.name != "minipage" && e.name != "subfigure" && e.name != "subtable") {
        drop_arguments(t, e.n);
        t.open_group(environment_group(t, e.name));
        return;
    }
    // minipage[pos][height][inner]{width}: \linewidth inside is its width.
    std::string opt;
    while (t.tok.read_optional(opt, kArgMax)) {
    }
    bool cut = false;
    const std::string width_source = t.tok.read_argument(kArgMax, cut);
    if (side_by_side(t, e.name, width_source)) return;
    const int width = width_twips(t, width_source);
    Group g = environment_group(t, e.name);
    if (width > 0) g.line_width = width;
    g.par.first = 0;   // nor a minipage's or a sub-figure's
    t.open_group(std::move(g));
}

}  // namespace

const Environment* find_environment(std::string_view name) {
    const Environment* end = std::end(environment_rows);
    const Environment* at = std::lower_bound(std::begin(environment_rows), end, name,
                                             [](const Environment& row, std::string_view n) { return row.name < n; });
    return at != end && at->name == name ? at : nullptr;
}

std::size_t environment_count() { return std::size(environment_rows); }

const Environment& environment_at(std::size_t i) { return environment_rows[i < environment_count() ? i : 0]; }

std::vector<std::pair<std::string, std::string>> env_ends;

void reset_env_ends() { env_ends.clear(); }

namespace {

void note_environment_end(std::string_view name, std::string end) {
    if (env_ends.size() < kEnvEndsMax) env_ends.emplace_back(std::string(name), std::move(end));
}

}  // namespace

void begin_environment(Translator& t, std::string_view name) {
    if (const EnvMacro* user = find_environment_macro(name)) {
        t.open_group(environment_group(t, name));
        std::vector<std::string> args;
        int first = 0;
        if (!user->begin.xargs.empty()) {
            args = xparse_arguments(t.tok, user->begin);
            first = user->begin.params;
            Macro end;
            end.body = user->end;
            note_environment_end(name, expand_macro(end, args));
        } else if (user->begin.has_default && user->begin.params > 0) {
            std::string opt;
            args.push_back(t.tok.read_optional(opt, kArgMax) ? opt : user->begin.default_arg);
            first = 1;
        }
        bool cut = false;
        for (int k = first; k < user->begin.params; ++k) args.push_back(t.tok.read_argument(kArgMax, cut));
        t.tok.stream().push_expansion(expand_macro(user->begin, args));
        return;
    }
    if (name == "filecontents" || name == "filecontents*") return keep_file_contents(t, name);
    if (name == "acronym") return begin_acronym_list(t);
    XLang polyglossia;
    if (name == "otherlanguage" || name == "otherlanguage*" || lang_from_name(name, polyglossia)) {
        // babel's otherlanguage, polyglossia's environment of a language's name.
        t.open_group(environment_group(t, name));
        std::string opt;
        t.tok.read_optional(opt, kArgMax);
        if (name.starts_with("otherlanguage")) {
            bool cut = false;
            t.switch_language(trimmed(t.tok.read_argument(kArgMax, cut)));
        } else {
            t.switch_language(name);
        }
        return;
    }
    const Environment* e = find_environment(name);
    if (!e && theorem_like(name)) t.space_before_next(block_skip());
    if (!e && begin_theorem_x(t, name)) return;
    if (e && sets_off(*e)) t.space_before_next(block_skip());
    if (!e) {
        drop_arguments(t, 0);
        t.open_group(environment_group(t, name));
        return;
    }
    switch (e->kind) {
        case EnvKind::verbatim: return verbatim_lines(t, name, true);
        case EnvKind::comment: {
            if (e->arg != "drawing" || t.preamble) return verbatim_lines(t, name, false);
            std::string source;
            verbatim_lines(t, name, false, &source);
            source += "\\end{" + std::string(name) + "}";
            return tex_drawing(t, std::string(name), source);
        }
        case EnvKind::block: return block(t, *e);
        case EnvKind::list: return list(t, *e);
        case EnvKind::math: return display_math(t, *e);
        case EnvKind::inline_math: return inline_math(t, *e);
        case EnvKind::tabular: return tabular(t, *e);
        case EnvKind::float_env: return float_env(t, *e);
        case EnvKind::abstract: return abstract(t, *e);
        case EnvKind::bibliography: return bibliography(t, *e);
        case EnvKind::tabbing: return tabbing(t, *e);
        case EnvKind::keep: return keep(t, *e);
    }
}

void end_environment(Translator& t, std::string_view name) {
    if (const EnvMacro* user = find_environment_macro(name)) {
        // The end code runs inside the environment's group; the mark after
        // it closes the group.
        std::string end = user->end;
        if (!user->begin.xargs.empty() && !env_ends.empty() && env_ends.back().first == name) {
            end = std::move(env_ends.back().second);
            env_ends.pop_back();
        }
        if (!t.tok.stream().push_expansion(end + "\\\x01{" + std::string(name) + "}"))
            t.close_environment(name);
        return;
    }
    end_theorem_x(t, name);
    const bool ruled = (name == "algorithm" || name == "algorithm*") && !t.top().brace && t.top().env == name &&
                       algorithm_float_is_ruled() && !t.preamble;
    const Environment* e = find_environment(name);
    const bool set_off = e ? sets_off(*e) : theorem_like(name);
    if (t.close_environment(name) && set_off) t.space_before_next(block_skip());
    if (ruled && !t.inline_only) {   // the algorithm package's ruled float ends with a rule
        std::string rule;
        write_rule_paragraph(rule, 8);
        t.put_block(rule);
    }
}

void h_tikz(Translator& t, const Command&) {
    // \tikz[options]{commands} or \tikz[options] command;  a picture TeX draws.
    std::string source = "\\tikz";
    std::string opt;
    if (t.tok.read_optional(opt, kArgMax)) source += "[" + opt + "]";
    if (t.tok.skip_blanks() == '{') {
        bool cut = false;
        source += "{" + t.tok.read_argument(kBlockMax, cut) + "}";
    } else {
        // One command up to its ";" outside braces (or the end of the paragraph).
        CharStream& in = t.tok.stream();
        source += ' ';
        int depth = 0;
        for (int c = in.get(); c >= 0 && source.size() < kBlockMax; c = in.get()) {
            source += static_cast<char>(c);
            if (c == '{') ++depth;
            if (c == '}' && --depth < 0) break;
            if (c == ';' && depth == 0) break;
            if (c == '\n' && in.peek() == '\n') break;
        }
    }
    if (t.preamble) return;
    tex_drawing(t, "tikz", source);
}
