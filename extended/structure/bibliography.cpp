// Citations and the bibliography: thebibliography, or the .bbl file beside the document.

#include "extended/structure/bibliography.h"

#include "extended/structure/list_items.h"
#include "extended/structure/structure.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

#include "extended/bibliography/bib_styles.h"
#include "extended/bibliography/biblatex_styles.h"
#include "extended/programs/bibtex.h"
#include "extended/bibliography/citations.h"
#include "extended/engine/command.h"
#include "extended/engine/document.h"
#include "extended/engine/handler_args.h"
#include "extended/engine/input_files.h"
#include "extended/engine/language.h"
#include "extended/engine/translator.h"
#include "extended/structure/counters.h"
#include "extended/structure/labels.h"
#include "input/bib_file.h"
#include "input/biblatex_bbl.h"
#include "input/safe_path.h"
#include "input/source.h"
#include "rtf/field.h"
#include "rtf/list.h"
#include "state/options.h"

namespace {

// One warning for each key cited but found nowhere (pass 2, when the list is known).
void warn_unknown_keys(const std::vector<std::string>& unknown) {
    if (Pass_int == 1) return;
    for (const std::string& key : unknown) {
        if (std::find(bib_unknown_keys.begin(), bib_unknown_keys.end(), key) != bib_unknown_keys.end() ||
            bib_unknown_keys.size() >= kLabelsMax)
            continue;
        bib_unknown_keys.push_back(key);
        std::fprintf(stdout, "Warning: citation of undefined key %.256s\n", key.c_str());
    }
}

// A citation's note (LaTeX) as a piece measured in font; none when blank.
InlineRtf cite_note(Translator& t, const std::string& src, const ShownFont& font) {
    return trimmed(src).empty() ? InlineRtf{} : t.inline_piece(src, false, font);
}

}  // namespace

void h_citation(Translator& t, const Command& c) {
    const bool starred = t.tok.stream().peek() == '*';   // natbib's \citet*: all the authors
    take_star(t);
    std::string first, second;
    const bool has_first = optional(t, first);
    const bool has_second = has_first && optional(t, second);
    const std::string keys = argument(t);
    if (t.preamble) return;
    const std::string_view name = c.name;
    // \footcite: the citation in a footnote of its own, as biblatex sets it.
    if (name == "footcite" || name == "footcitetext") {
        std::string cite = "\\footnote{\\cite";
        if (has_first) cite += "[" + first + "]";
        if (has_second) cite += "[" + second + "]";
        t.tok.stream().unread(cite + "{" + keys + "}.}");
        return;
    }
    for (const std::string& key : split_keys(keys)) note_cited(key);
    ++citations_int;
    const ShownFont font = t.font_here();
    if (name == "citetitle" || name == "Citetitle") {
        if (const InlineRtf titles = cite_titles(keys, font); !titles.rtf.empty()) return t.put_piece(titles);
    }
    const std::string pre = has_second ? first : std::string();
    const std::string post = has_second ? second : has_first ? first : std::string();
    const std::string_view n = c.name;
    const bool author_or_year = n == "citeauthor" || n == "Citeauthor" || n == "citeyear" || n == "citeyearpar";
    if (cite_form != CiteForm::numbers || author_or_year) {
        // By author and year, as the style cites: each form as natbib and biblatex write it.
        const bool natbib = cite_form != CiteForm::biblatex_author_year;
        CiteMode mode = CiteMode::parenthetical;
        if (n == "citet" || n == "Citet" || n == "textcite" || n == "Textcite" || (natbib && n == "cite")) mode = CiteMode::textual;
        else if (n == "cite" || n == "Cite" || n == "citealp" || n == "citealt") mode = CiteMode::bare;
        else if (n == "citeauthor" || n == "Citeauthor") mode = CiteMode::author;
        else if (n == "citeyear") mode = CiteMode::year;
        InlineRtf text =
            cite_author_year(keys, cite_note(t, pre, font), cite_note(t, post, font), mode, starred && natbib, font);
        if (n == "citeyearpar" && !text.rtf.empty()) {
            InlineRtf in_parens = text_piece("(", font);
            append_piece(in_parens, text);
            append_text(in_parens, ")", font);
            text = std::move(in_parens);
        }
        if (!text.rtf.empty()) return t.put_piece(text);
    }
    std::vector<std::string> unknown;
    const bool textual = c.name == "citet" || c.name == "Citet" || c.name == "textcite" || c.name == "Textcite";
    const InlineRtf text = cite_text(keys, cite_note(t, pre, font), cite_note(t, post, font), unknown, textual,
                                     hyperlinks_fl_int != 0, font);
    warn_unknown_keys(unknown);
    t.put_piece(text);
}

void h_multicite(Translator& t, const Command& c) {
    // biblatex's \cites(pre)(post)[pre][post]{key}[pre][post]{key}...: one
    // citation of all the keys, each with its own notes.
    CharStream& in = t.tok.stream();
    for (int k = 0; k < 2 && t.tok.skip_blanks() == '('; ++k) {
        in.get();
        while (in.peek() >= 0 && in.peek() != ')') in.get();
        in.get();
    }
    struct Cited {
        std::string pre, post, key;
    };
    std::vector<Cited> cited;
    for (int k = 0; k < 100; ++k) {
        std::string first, second;
        const bool has_first = optional(t, first);
        const bool has_second = has_first && optional(t, second);
        if (t.tok.skip_blanks() != '{') break;
        const std::string key = trimmed(argument(t));
        if (key.empty()) continue;
        cited.push_back(Cited{has_second ? first : std::string(), has_second ? second : first, key});
    }
    if (t.preamble || cited.empty()) return;
    std::string base(c.name);
    base.pop_back();   // cites -> cite
    if (base == "footcite") {
        std::string src = "\\footnote{\\cites";
        for (const Cited& x : cited) src += "[" + x.pre + "][" + x.post + "]{" + x.key + "}";
        t.tok.stream().unread(src + ".}");
        return;
    }
    for (const Cited& x : cited) note_cited(x.key);
    ++citations_int;
    const ShownFont font = t.font_here();
    if (cite_form != CiteForm::numbers) {
        // "(see Knuth 1984, p. 3; Lamport 1994)"
        const bool parens = base == "parencite" || base == "autocite";
        InlineRtf out = parens ? text_piece("(", font) : InlineRtf{};
        bool whole = true;
        for (std::size_t k = 0; k < cited.size() && whole; ++k) {
            const InlineRtf one = cite_author_year(cited[k].key, cite_note(t, cited[k].pre, font),
                                                   cite_note(t, cited[k].post, font), CiteMode::bare, false, font);
            whole = !one.rtf.empty();
            if (k > 0) append_text(out, "; ", font);
            append_piece(out, one);
        }
        if (parens) append_text(out, ")", font);
        if (whole) return t.put_piece(out);
    }
    // "[see 3, p. 3, 4, pp. 4–5]": each key's label with its notes, in one pair of brackets.
    std::vector<std::string> unknown;
    InlineRtf out = text_piece("[", font);
    for (std::size_t k = 0; k < cited.size(); ++k) {
        if (k > 0) append_text(out, ", ", font);
        append_piece(out, cite_label_text(cited[k].key, cite_note(t, cited[k].pre, font),
                                          cite_note(t, cited[k].post, font), unknown, hyperlinks_fl_int != 0, font));
    }
    append_text(out, "]", font);
    warn_unknown_keys(unknown);
    t.put_piece(out);
}

namespace {

constexpr std::size_t kDatabaseMax = 16u << 20;   // bytes read of one .bib file
constexpr std::size_t kBblMax = 16u << 20;        // bytes read of a .bbl
constexpr std::size_t kDatabasesMax = 64;         // databases a document may name

// A database the document names, once, up to kDatabasesMax of them.
void note_database(const std::string& name) {
    if (name.empty() || bib_databases.size() >= kDatabasesMax) return;
    if (std::find(bib_databases.begin(), bib_databases.end(), name) == bib_databases.end()) bib_databases.push_back(name);
}

std::string databases_style;   // the style pass 1 wrote the list from the databases in; "" none

// The author, year and title of an entry a numbered list writes, for the
// citations that name them.
void preset_entry(Translator& t, const BibRecord& r, const BibStyle& style) {
    const bool biblatex = style.family == BibFamily::biblatex;
    const std::string who = biblatex ? biblatex_cite_names(r, biblatex_words(style.language)) : short_authors(r);
    const std::string title = bib_field(r, "title");
    const std::string shown = biblatex ? biblatex_shown_title(r) : title.empty() ? "" : "\\emph{" + title + "}";
    bib_preset(r.key, who.empty() ? InlineRtf{} : t.measured_piece(who), text_piece(bib_field(r, "year"), {}),
               shown.empty() ? InlineRtf{} : t.measured_piece(shown));
}

// The style the document asks for, and a name of it for comparing.
BibStyle document_style() {
    if (biblatex_fl) {
        BibStyle s = biblatex_style(biblatex_style_S, biblatex_sorting_S);
        switch (xlang) {
            case XLang::croatian: s.language = "croatian"; break;
            case XLang::bosnian: s.language = "bosnian"; break;
            case XLang::serbian:
            case XLang::serbian_cyrillic: s.language = "serbian"; break;
            case XLang::slovene: s.language = "slovene"; break;
            case XLang::english: break;
        }
        return s;
    }
    BibStyle s = bibtex_style(bibtex_style_S.empty() ? "plain" : bibtex_style_S);
    // natbib's styles cite by author and year unless told numbers.
    // A style of no kind known here stands as plainnat where natbib cites by author and year.
    if (!s.known && natbib_fl && !natbib_numbers_fl) {
        s = bibtex_style("plainnat");
        s.known = false;
    }
    if (natbib_fl && !natbib_numbers_fl &&
        ((bibtex_style_S.size() > 3 && bibtex_style_S.compare(bibtex_style_S.size() - 3, 3, "nat") == 0) ||
         s.family == BibFamily::apalike || (!s.known && s.family == BibFamily::natbib)))
        s.author_year = true;
    if (natbib_numbers_fl) s.author_year = false;
    return s;
}
std::string document_style_name() {
    return biblatex_fl ? "biblatex:" + biblatex_style_S + ":" + biblatex_sorting_S : "bibtex:" + bibtex_style_S;
}

// The records of every database the document names, and their paths;
// false when none was read.
bool read_databases(std::vector<BibRecord>& records, std::vector<std::string>* paths = nullptr) {
    std::map<std::string, std::string> macros = bib_month_macros(document_style().short_months);
    bool any = false;
    for (const std::string& written : bib_databases) {
        const std::string name = written.size() > 4 && written.compare(written.size() - 4, 4, ".bib") == 0
                                     ? written : written + ".bib";
        std::string path;
        const PathVerdict v = resolve_inside(document_folder(), name, path);
        if (v != PathVerdict::ok) {
            // A missing one is told by the warning of the missing .bbl.
            if (Pass_int == 1 && v == PathVerdict::outside)
                std::fprintf(stdout, "Warning: %.300s is outside the document's folder; not read\n", name.c_str());
            continue;
        }
        std::string text;
        if (!read_document_text(path, kDatabaseMax, text)) continue;
        if (paths) paths->push_back(path);
        std::vector<BibRecord> more = parse_bib(text, macros);
        for (BibRecord& r : more)
            if (records.size() < kBibEntriesMax) records.push_back(std::move(r));
        any = true;
    }
    inherit_crossrefs(records);
    return any;
}

// The bibliography from the .bib databases the document named, when it
// has any: its thebibliography source is read where the command stands.
bool bibliography_from_databases(Translator& t) {
    if (bib_databases.empty()) return false;
    std::vector<BibRecord> records;
    std::vector<std::string> paths;
    if (!read_databases(records, &paths)) return false;
    const BibStyle style = document_style();
    // A style written here only in part: BibTeX's own .bbl, where it can be had.
    if (!biblatex_fl && !style.exact && !bibtex_style_S.empty()) {
        if (const std::optional<std::string> bbl = bibtex_bbl(cited_keys, bibtex_style_S, paths, document_folder())) {
            SourceStack* files = t.tok.stream().files();
            const bool read = files && files->push_file(*bbl, document_encoding());
            reset_bibtex_program();   // the open file stays readable
            if (read) {
                if (Pass_int == 1) databases_style = document_style_name();
                bbl_head_fl_int = 1;
                return true;
            }
        }
    }
    if (Pass_int == 1 && !style.known)
        std::fprintf(stdout, "Warning: bibliography style %.100s is written as %s\n", bibtex_style_S.c_str(),
                     style.author_year ? "plainnat" : "plain");
    if (Pass_int == 1) databases_style = document_style_name();
    cite_form = !style.author_year ? CiteForm::numbers
                : biblatex_fl      ? CiteForm::biblatex_author_year
                                   : CiteForm::natbib_author_year;
    // Who each entry is by, its year and title, for the citations of numbered
    // lists that name them ("Lamport [5]", \citeyear, \citetitle).
    cite_title_fl = style.author_title;
    const std::vector<ListedRecord> listed = bibliography_order(records, cited_keys, style);
    if ((!style.author_year || style.author_title) && Pass_int == 1)
        for (const ListedRecord& l : listed) preset_entry(t, *l.record, style);
    t.tok.stream().unread(bibliography_source(listed, style));
    return true;
}

}  // namespace

void bibliography_next_pass() {
    // A \bibliographystyle after \bibliography: pass 1 numbered the list in
    // the default order; pass 2 numbers it as the style orders it.
    if (databases_style.empty() || databases_style == document_style_name()) return;
    std::vector<BibRecord> records;
    if (!read_databases(records)) return;
    std::vector<std::pair<std::string, std::string>> order;
    for (const ListedRecord& l : bibliography_order(records, cited_keys, document_style()))
        order.emplace_back(l.record->key, l.label);
    // the labels as the text writer writes them, with the definitions pass 1 ended with
    CharStream none(nullptr);
    Translator apart(none, false, true);
    bib_renumber(order, [&apart](std::string_view latex) { return apart.measured_piece(latex); });
}

void reset_bibliography_x() { databases_style.clear(); }

void h_natbib_punct(Translator& t, const Command& c) {
    // \setcitestyle{round,comma}, \bibpunct[, ]{(}{)}{;}{a}{,}{,}: natbib's punctuation.
    if (c.name == "bibpunct") {
        std::string ignored;
        optional(t, ignored);
        const std::string open = trimmed(argument(t)), close = trimmed(argument(t)), between = trimmed(argument(t));
        for (int k = 0; k < 3; ++k) argument(t);
        if (open.size() <= 8 && close.size() <= 8 && between.size() <= 8) natbib_punct = NatbibPunct{open, close, between, true};
        return;
    }
    natbib_punct_options(comma_list(argument(t)));
}

void h_bibliography_data(Translator& t, const Command& c) {
    const std::string_view n = c.name;
    std::string opt;
    optional(t, opt);
    const std::string arg = trimmed(argument(t));
    if (n == "bibliographystyle") {
        bibtex_style_S = arg;
        natbib_punct_for_style(arg);
    } else if (n == "nocite") {
        for (const std::string& key : split_keys(arg)) note_cited(key);
    } else {
        // \addbibresource{refs.bib}, \addglobalbib: one database each.
        note_database(arg);
    }
}

void h_bibliography_x(Translator& t, const Command& c) {
    if (c.name == "bibliography") {
        for (const std::string& name : split_keys(argument(t))) note_database(name);
    } else {
        // \printbibliography[title=Literatura] or [heading=none]: the list's heading.
        std::string options;
        while (optional(t, options)) {
            // key=value pairs, a comma inside braces no separator
            std::vector<std::string> pairs(1);
            int depth = 0;
            for (char ch : options) {
                if (ch == '{') ++depth;
                else if (ch == '}') depth = depth > 0 ? depth - 1 : 0;
                if (ch == ',' && depth == 0 && pairs.size() < 64) pairs.emplace_back();
                else pairs.back() += ch;
            }
            for (const std::string& o : pairs) {
                const std::size_t eq = o.find('=');
                if (eq == std::string::npos) continue;
                const std::string key = trimmed(o.substr(0, eq));
                std::string value = trimmed(o.substr(eq + 1));
                if (value.size() >= 2 && value.front() == '{' && value.back() == '}') value = value.substr(1, value.size() - 2);
                if (key == "title" && !t.preamble) bib_heading_S = value.substr(0, kArgMax);
                if (key == "heading" && value == "none" && !t.preamble) bib_heading_none_fl_int = 1;
            }
        }
    }
    if (t.preamble || bbl_read_fl_int) return;
    bbl_read_fl_int = 1;
    // The .bbl of a previous LaTeX run is named after the main document.
    std::string base(infile_S);
    const std::size_t slash = base.rfind('/');
    if (slash != std::string::npos) base.erase(0, slash + 1);
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ".tex") == 0) base.resize(base.size() - 4);
    std::string path;
    const PathVerdict v = resolve_inside(document_folder(), base + ".bbl", path);
    if (v == PathVerdict::outside) {
        if (Pass_int == 1)
            std::fprintf(stdout, "Warning: %.300s.bbl is outside the document's folder; not read\n", base.c_str());
        return;
    }
    if (v != PathVerdict::ok) {
        // No LaTeX run left its .bbl: the databases the author keeps.
        if (bibliography_from_databases(t)) return;
        if (Pass_int == 1)
            std::fprintf(stdout, "Warning: no %.300s.bbl beside the document; its citations are not numbered\n",
                         base.c_str());
        return;
    }
    std::string text;
    if (!read_file_bytes(path, kBblMax, text)) {
        if (Pass_int == 1) std::fprintf(stdout, "Warning: can't read %.300s.bbl; not read\n", base.c_str());
        return;
    }
    if (text.find("\\begin{thebibliography}") != std::string::npos) {
        bbl_head_fl_int = 1;                     // until its first \bibitem
        // BibTeX's output: read as the document's own text (as UTF-8 when it is, as LaTeX reads it).
        Utf8Check check;
        check.feed(text);
        input_file(t, base + ".bbl", check.high && check.finished_valid() ? std::optional<Encoding>(Encoding::utf8) : std::nullopt);
        return;
    }
    // biber's records, written as the biblatex style writes them from the .bib.
    const std::vector<BiblatexRecord> records = parse_biblatex_bbl(text);
    const BibStyle style = document_style();
    cite_form = style.author_year ? CiteForm::biblatex_author_year : CiteForm::numbers;
    cite_title_fl = style.author_title;
    if ((!style.author_year || style.author_title) && Pass_int == 1)
        for (const BiblatexRecord& b : records) preset_entry(t, b.record, style);
    t.tok.stream().unread(biblatex_bbl_source(records, style));
}
