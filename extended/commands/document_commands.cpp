// The document's frame: its class and packages, \input and \include,
// \begin and \end, \appendix and \pagestyle.

#include "extended/commands/document_commands.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "extended/bibliography/citations.h"
#include "extended/commands/document_start.h"
#include "extended/commands/environments.h"
#include "extended/engine/handler_args.h"
#include "extended/engine/input_files.h"
#include "extended/engine/language.h"
#include "extended/engine/page_estimate.h"
#include "extended/engine/translator.h"
#include "extended/packages/algorithms.h"
#include "extended/packages/document_files.h"
#include "extended/programming/tex_state.h"
#include "extended/structure/counters.h"
#include "extended/structure/fixed_names.h"
#include "extended/structure/page_setup.h"
#include "extended/structure/structure.h"
#include "output/fonts.h"
#include "rtf/char_format.h"
#include "rtf/page.h"
#include "rtf/paragraph.h"
#include "state/options.h"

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

namespace {

// The class's paragraphs as its size file sets them: the standard classes,
// and the classes the tables do not know (most of them built on these),
// indent a paragraph's first line by \parindent (15pt at 10pt, 17pt at 11pt,
// 1.5em at 12pt and the other sizes) and set no space between paragraphs;
// KOMA's classes indent by 1em. Letters, slides and CVs keep the space
// between paragraphs that stand at the margin.
void set_class_paragraphs(Translator& t, std::string_view cls, const std::vector<std::string>& options) {
    static constexpr std::string_view unindented[] = {"beamer", "letter", "moderncv", "newlfm", "scrlttr2"};
    for (std::string_view name : unindented)
        if (cls == name) return;
    const int hp = body_size_hp;   // half-points
    int indent = hp == 20 ? 300 : hp == 22 ? 340 : 15 * hp;
    if (cls.starts_with("scr")) indent = 10 * hp;
    ParFormat& par = t.top().par;
    par.first = indent;
    par.space_after = 0;
    // KOMA's parskip option: a line between unindented paragraphs (=half: half a line).
    if (!cls.starts_with("scr")) return;
    for (std::string_view o : options)
        if (o.starts_with("parskip") && o != "parskip=false" && o != "parskip=off" && o != "parskip=never") {
            par.first = 0;
            par.space_after = o.starts_with("parskip=half") ? 6 * hp : 12 * hp;
        }
}

// The parskip package: half a line between paragraphs that are not indented.
void set_parskip_paragraphs(Translator& t) {
    ParFormat& par = t.top().par;
    par.first = 0;
    par.space_after = 6 * body_size_hp;
}

}  // namespace

void h_documentclass(Translator& t, const Command&) {
    std::string opts;
    t.tok.read_optional(opts, kArgMax);
    std::string cls = trimmed(argument(t));
    set_document_class(cls);
    note_loaded(cls, true);
    // FER's thesis class is Croatian unless an option names another language.
    if (cls == "fer") declare_language("croatian");
    for (const std::string& o : comma_list(opts)) {
        declare_language(o);
        page_setup_option(o);
        // The body size: 10pt, 11pt, 12pt (extarticle's 8pt to 20pt; KOMA's fontsize=11pt).
        std::string_view size = o;
        if (size.starts_with("fontsize=")) size.remove_prefix(9);
        if (size.size() >= 3 && size.ends_with("pt")) {
            const int pt = std::atoi(std::string(size.substr(0, size.size() - 2)).c_str());
            if (pt >= 8 && pt <= 20 && std::to_string(pt) + "pt" == size) body_size_hp = 2 * pt;
        }
        if (o == "titlepage") title_page_option_int = 1;
        if (o == "notitlepage") title_page_option_int = -1;
    }
    set_class_paragraphs(t, cls, comma_list(opts));
    read_own_file(t, cls, ".cls", opts);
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
    if (c.name == "include" && !t.preamble) t.put_page_break();
    if (c.name == "include" && !include_wanted(name)) return;
    input_file(t, name);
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
            for (const std::string& o : comma_list(opts)) {
                natbib_numbers_fl = natbib_numbers_fl || o == "numbers" || o == "super";
                cite_compress_fl = cite_compress_fl || o == "sort&compress" || o == "compress";
            }
            natbib_punct_options(comma_list(opts));
        }
        if (p == "biblatex") {
            biblatex_fl = true;
            for (const std::string& o : comma_list(opts)) {
                const std::size_t eq = o.find('=');
                if (eq == std::string::npos) continue;
                const std::string key = trimmed(o.substr(0, eq));
                const std::string value = trimmed(o.substr(eq + 1));
                if (key == "style" || key == "bibstyle") biblatex_style_S = value;
                if ((key == "style" || key == "citestyle") && value.ends_with("-comp")) cite_compress_fl = true;
                else if (key == "sorting") biblatex_sorting_S = value;
            }
        }
        if (p == "cite") cite_compress_fl = true;   // sorted, runs of numbers joined
        if (p == "parskip" && t.preamble) set_parskip_paragraphs(t);
        if (p == "indentfirst") t.indent_after_heading = true;
        if (p == "caption" || p == "subcaption") caption_options(opts);
        if (p == "geometry") page_setup_geometry(opts);
        if (p == "algorithm2e") algorithm2e_style(opts);
        if (p == "algorithm") algorithm_float_style(opts);
        if (p == "babel" || p == "babelbib") {
            // The main language is the last one named (babelbib's are babel's).
            std::vector<std::string> langs = comma_list(opts);
            for (const std::string& l : langs) declare_language(l);
        }
    }
    // The document's own packages, read in their order: the last is read last.
    for (auto p = packages.rbegin(); p != packages.rend(); ++p) read_own_file(t, *p, ".sty", opts);
}

void h_geometry(Translator& t, const Command&) {
    const std::string options = argument(t);
    if (t.preamble) page_setup_geometry(options);   // in the body a page of another size is a section of its own
}

void h_new_geometry(Translator& t, const Command& c) {
    // \newgeometry{..} and \restoregeometry: the pages from here are a section
    // with their margins (in the preamble \newgeometry is \geometry).
    const std::string options = c.name == "newgeometry" ? argument(t) : std::string();
    if (t.preamble && c.name == "newgeometry") return page_setup_geometry(options);
    if (t.preamble || t.inline_only) return;
    if (c.name == "newgeometry") new_geometry(options);
    else if (!restore_geometry()) return;
    // Where the section has just begun its properties take the margins.
    t.put_section_break(t.at_section_start() ? section_margins_rtf() : std::string());
}

void h_pagestyle(Translator& t, const Command&) {
    const std::string style = trimmed(argument(t));
    if (t.preamble && !style.empty()) page_style_S = style;
}

void h_columns(Translator& t, const Command& c) {
    // \twocolumn[head] and \onecolumn: a new page in two columns or one.
    std::string head;
    t.tok.read_optional(head, kArgMax);
    if (t.preamble) return;
    t.put_section_break(columns_rtf(c.name == "twocolumn" ? 2 : 1));
    if (!trimmed(head).empty()) {
        t.put_inline(head);
        t.end_paragraph();
    }
}

void h_thispagestyle(Translator& t, const Command&) {
    // Only the first page can go without its number: it is a section's first page.
    const std::string style = trimmed(argument(t));
    if (!t.preamble && Pass_int == 1 && on_first_page() && (style == "empty" || style == "titlepage"))
        title_page_fl_int = 1;
}

void h_pagenumbering(Translator& t, const Command& c) {
    // \pagenumbering{roman}, \frontmatter (roman), \mainmatter (arabic): the
    // pages from here are numbered from 1 in that style, in a section of their own.
    const std::string style = c.name == "pagenumbering" ? trimmed(argument(t))
                              : c.name == "frontmatter" ? std::string("roman")
                                                        : std::string("arabic");
    if (t.preamble) return;
    // A book's front and back matter have unnumbered chapters; \backmatter
    // keeps the page numbers as they go.
    if (c.name != "pagenumbering" && has_chapters_fl)
        unnumbered_matter_fl = c.name == "backmatter" || (c.name == "frontmatter" && document_has_mainmatter_fl);
    if (c.name == "backmatter") return;
    static constexpr std::pair<std::string_view, std::string_view> kStyles[] = {
        {"arabic", "\\pgndec"}, {"roman", "\\pgnlcrm"}, {"Roman", "\\pgnucrm"},
        {"alph", "\\pgnlcltr"}, {"Alph", "\\pgnucltr"}};
    const auto* found = std::find_if(std::begin(kStyles), std::end(kStyles),
                                     [&](const auto& s) { return s.first == style; });
    if (found == std::end(kStyles)) return;
    if (c.name != "pagenumbering" && !has_chapters_fl) return;   // only book-like classes have these
    std::string props = "\\pgnrestart";
    props += found->second;
    // A section has headers and footers of its own: the page number again.
    set_page_number_style("\\pgndec");     // the section's own properties name the style
    t.put_section_break(props);
    set_page_number_style(found->second);   // the sections after this one keep it
    restart_page_numbers();
}
