// The title block and the tables of contents, figures and tables.

#include "extended/structure/front_matter.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "extended/engine/command.h"
#include "extended/engine/handler_args.h"
#include "extended/engine/language.h"
#include "extended/engine/page_estimate.h"
#include "extended/engine/run_date.h"
#include "extended/engine/translator.h"
#include "extended/structure/counters.h"
#include "extended/structure/labels.h"
#include "extended/structure/list_items.h"
#include "extended/structure/page_setup.h"
#include "extended/structure/structure.h"
#include "extended/units/length_twips.h"
#include "rtf/contents.h"
#include "rtf/field.h"
#include "rtf/paragraph.h"
#include "rtf/text.h"
#include "rtf/title.h"
#include "state/options.h"

void h_title_part(Translator& t, const Command& c) {
    std::string ignored;
    optional(t, ignored);
    const std::string src = argument(t);
    if (c.name == "title") title_S = src;
    else if (c.name == "author") author_S = src;
    else {
        date_S = src;
        date_given_fl_int = 1;
    }
}

namespace {

// The author source cut at top-level \and, each part with its \thanks notes
// taken out into notes.
std::vector<std::string> split_authors(std::string_view src) {
    std::vector<std::string> out(1);
    int depth = 0;
    for (std::size_t i = 0; i < src.size(); ++i) {
        const char ch = src[i];
        if (ch == '{') ++depth;
        if (ch == '}') --depth;
        if (ch == '\\' && depth == 0 && src.compare(i, 4, "\\and") == 0 &&
            (i + 4 >= src.size() || !((src[i + 4] >= 'a' && src[i + 4] <= 'z') || (src[i + 4] >= 'A' && src[i + 4] <= 'Z')))) {
            out.emplace_back();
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
        at = j;
        if (j >= src.size() || src[j] != '{') continue;
        int depth = 0;
        const std::size_t start = j + 1;
        for (; j < src.size(); ++j) {
            if (src[j] == '\\' && j + 1 < src.size()) {
                ++j;
                continue;
            }
            if (src[j] == '{') ++depth;
            if (src[j] == '}' && --depth == 0) break;
        }
        notes.emplace_back(src.substr(start, j - start));
        at = j;
    }
    return notes;
}

// A title line's RTF: its text (a \\ in it breaks the line, as LaTeX
// sets it), then the footnotes of its \thanks. The source is a copy: the
// text translated may set \title or \author, whose source it came from.
std::string title_line(Translator& t, const std::string src) {
    std::string out = t.inline_rtf(trimmed(without_notes(src)), true);
    for (const std::string& note : thanks_of(src)) out += footnote_rtf(t, note).rtf;
    return out;
}

}  // namespace

void h_maketitle(Translator& t, const Command&) {
    if (t.preamble || generating_fl_int) return;
    // The report and book classes (or the titlepage option) set the title on a
    // page of its own, with no number; notitlepage keeps it on the first page.
    const bool own_page = title_page_option_int > 0 || (has_chapters_fl && title_page_option_int == 0);
    if (Pass_int == 1 && own_page && on_first_page()) title_page_fl_int = 1;
    generating_fl_int = 1;
    t.end_paragraph();
    const std::string title = title_S.empty() ? std::string() : title_line(t, title_S);
    std::vector<std::string> authors;
    for (const std::string& a : split_authors(author_S))
        if (!trimmed(a).empty()) authors.push_back(title_line(t, a));
    std::string date;
    if (date_given_fl_int) {
        date = title_line(t, date_S);
    } else {
        const std::tm tm = date_of_run();
        append_text_rtf(date, date_text(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday));
    }
    std::string out;
    std::string font;
    write_base_font(font, t.lang_code());
    write_title_block(out, title, authors, date, font);
    generating_fl_int = 0;
    t.put_block(out);
    // The text goes on after the title page, numbered from 1 again, as the
    // titlepage environment sets the page counter; on two-sided pages it
    // leaves the counter alone (the next page is 2).
    if (own_page && twoside_pages()) {
        t.put_page_break();
    } else if (own_page) {
        t.put_section_break("\\pgnrestart");
        restart_page_numbers();
    }
}

// ---------------------------------------------------------------- tables of contents

namespace {

// In pass 2, the bookmark of the entry that pass 1 gathered index-th for a
// list the document asks for (the list's page numbers point at it).
void mark_entry(Translator& t, int list, std::size_t index, std::size_t gathered) {
    if (Pass_int == 1 || !(contents_lists_int & list) || index >= gathered || t.inline_only) return;
    std::string rtf;
    write_bookmark(rtf, contents_bookmark(list, index), "");
    t.put_mark(rtf);
}

// An entry of a list met, met counting them in this pass: pass 1 gathers it
// into entries (title its LaTeX), pass 2 marks its place.
void meet_entry(Translator& t, int list, std::vector<ContentsSource>& entries, int& met, int outline,
                std::string_view number, std::string_view title) {
    const auto index = static_cast<std::size_t>(met++);
    if (Pass_int != 1) return mark_entry(t, list, index, entries.size());
    if (entries.size() < kLabelsMax) entries.emplace_back(outline, number, title, estimated_page());
}

// The deepest heading level the contents list.
int deepest_contents_level() {
    return has_chapters_fl ? static_cast<int>(Level::subsection) : static_cast<int>(Level::subsubsection);
}

}  // namespace

std::string contents_bookmark(int list, std::size_t index) {
    const char* prefix = list == kListContents ? "toc_" : list == kListFigures ? "lof_" : list == kListTables ? "lot_" : "loa_";
    return prefix + std::to_string(index + 1);
}

void note_heading_x(Translator& t, int level, int outline, const std::string& number,
                    const std::string& short_title) {
    if (t.preamble) return;
    std::string title;   // pass 1's: the short title, else the heading's argument (also \nameref's)
    if (Pass_int == 1) current_title_S = title = short_title.empty() ? peek_argument(t) : short_title;
    if (level > deepest_contents_level()) return;
    meet_entry(t, kListContents, contents_headings, headings_met_int, outline, number, title);
}

void note_caption_x(Translator& t, const std::string& kind, const std::string& number,
                    const std::string& short_title) {
    if (t.preamble) return;
    const bool table = kind == "table", algorithm = kind == "algorithm";
    std::string title;   // pass 1's: the short title, else the caption's argument (also \nameref's)
    if (Pass_int == 1) current_title_S = title = short_title.empty() ? peek_argument(t) : short_title;
    meet_entry(t, table ? kListTables : algorithm ? kListAlgorithms : kListFigures,
               table ? contents_tables : algorithm ? contents_algorithms : contents_figures,
               table ? tables_met_int : algorithm ? algorithms_met_int : figures_met_int, 0, number, title);
}

void h_addcontentsline(Translator& t, const Command&) {
    const std::string list = trimmed(argument(t));
    const std::string level_name = trimmed(argument(t));
    if (t.preamble) {
        argument(t);
        return;
    }
    std::string text = argument(t, kArgMax);   // pass 2 writes the lists from pass 1's entries
    // \numberline{1.2}Title: the entry's number and its title.
    std::string number;
    if (const std::string_view open = "\\numberline"; text.starts_with(open)) {
        std::size_t at = open.size();
        while (at < text.size() && text[at] == ' ') ++at;
        if (at < text.size() && text[at] == '{') {
            const std::size_t close = text.find('}', at);
            if (close != std::string::npos) {
                number = trimmed(std::string_view(text).substr(at + 1, close - at - 1));
                text.erase(0, close + 1);
            }
        }
    }
    if (list == "toc") {
        static const std::string_view levels[] = {"part", "chapter", "section", "subsection", "subsubsection"};
        int level = -1;
        for (int k = 0; k < 5; ++k)
            if (level_name == levels[k]) level = k;
        if (level < 0 || level > deepest_contents_level()) return;
        const int outline = std::max(0, level - (has_chapters_fl ? 1 : 2));
        return meet_entry(t, kListContents, contents_headings, headings_met_int, outline, number, text);
    }
    if (list == "lof") meet_entry(t, kListFigures, contents_figures, figures_met_int, 0, number, text);
    if (list == "lot") meet_entry(t, kListTables, contents_tables, tables_met_int, 0, number, text);
}

void h_contents(Translator& t, const Command& c) {
    if (t.preamble || generating_fl_int) return;
    const bool toc = c.name == "tableofcontents";
    const bool algorithms = c.name == "listofalgorithms";
    const int list = toc ? kListContents : c.name == "listoffigures" ? kListFigures : algorithms ? kListAlgorithms : kListTables;
    if (Pass_int == 1) {
        ++contents_requests_int;
        contents_lists_int |= list;
    }
    auto& sources = toc ? contents_headings : c.name == "listoffigures" ? contents_figures
                                            : algorithms                  ? contents_algorithms
                                                                          : contents_tables;
    const char* heading = toc ? words().contents : c.name == "listoffigures" ? words().figures
                                               : algorithms                  ? algorithms_list_word()
                                                                             : words().tables;
    write_generated_heading_x(t, toc ? "contentsname" : c.name == "listoffigures" ? "listfigurename"
                                                    : algorithms                  ? "listalgorithmname"
                                                                                  : "listtablename",
                              heading);
    // A list asks for pass 2, which writes it from everything pass 1
    // gathered: pass 1 writes only its heading.
    if (Pass_int == 1) return;
    auto cut_short = [] {
        if (contents_cut_fl_int) return;
        contents_cut_fl_int = 1;
        std::fprintf(stdout, "Warning: the lists of contents end here; the rest would make the document too long\n");
    };
    if (sources.size() > contents_entries_left) cut_short();
    const std::size_t count = std::min(sources.size(), contents_entries_left);
    contents_entries_left -= count;
    std::string font;
    write_base_font(font, t.lang_code());
    // Plain paragraphs, not a TOC field's result: readers compute the PAGEREF
    // fields of plain text when they lay the document out (LibreOffice keeps a
    // TOC field's result as it was written), and the entries link to their
    // headings. Written a few entries at a time, so that a long list is never
    // held whole.
    constexpr std::size_t kEntriesAtOnce = 256;
    constexpr std::size_t kEntryBytes = 256;   // an entry's RTF around its title, about
    std::vector<ContentsEntry> entries;
    std::string out;
    auto flush = [&] {
        out.clear();
        write_contents(out, entries, false, font, column_width_twips());
        t.put_block(out);
        entries.clear();
    };
    generating_fl_int = 1;
    for (std::size_t i = 0; i < count; ++i) {
        if (contents_bytes_left < kEntryBytes) {
            cut_short();
            break;
        }
        ContentsSource& s = sources[i];
        // A title's RTF is kept for the lists after (the same text in each),
        // up to kContentsTitlesKept bytes of them; past that it is made anew each time.
        std::string title;
        if (s.title_rtf != ContentsSource::kNoRtf) {
            title = contents_titles_rtf[s.title_rtf];
        } else {
            title = t.inline_rtf(trimmed(without_notes(s.title())));
            if (contents_titles_kept < kContentsTitlesKept) {
                contents_titles_kept += title.size();
                s.title_rtf = static_cast<std::uint32_t>(contents_titles_rtf.size());
                contents_titles_rtf.push_back(title);
            }
        }
        if (title.size() + kEntryBytes > contents_bytes_left) {
            contents_bytes_left = 0;
            cut_short();
            break;
        }
        contents_bytes_left -= title.size() + kEntryBytes;
        entries.push_back(ContentsEntry{s.level, std::string(s.number()), std::move(title), contents_bookmark(list, i), s.page});
        if (entries.size() == kEntriesAtOnce) flush();
    }
    if (!entries.empty()) flush();
    generating_fl_int = 0;
}
