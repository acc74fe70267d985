#include "extended/bibliography/bib_styles.h"

#include <algorithm>
#include <map>
#include <set>

#include "extended/bibliography/bib_text.h"
#include "extended/bibliography/biblatex_styles.h"
#include "extended/bibliography/classic_styles.h"
#include "input/ascii.h"

namespace {

constexpr int kMinCrossrefs = 2;   // entries naming one as their crossref that list it too, as BibTeX's default

// The family names, for the sort key and the alpha label.
std::vector<std::string> last_names(const BibRecord& r) {
    std::string who = bib_field(r, "author");
    if (who.empty()) who = bib_field(r, "editor");
    std::vector<std::string> out;
    for (const BibName& n : parse_names(who)) out.push_back(without_protecting_braces((n.von.empty() ? "" : n.von + " ") + n.last));
    return out;
}

std::string sortify(std::string_view s) { return bib_change_case(bib_purify(s), 'l'); }

// The text without a leading word ("The ") that the styles leave out of sort keys.
std::string_view chopped(std::string_view s, std::string_view word) { return s.starts_with(word) ? s.substr(word.size()) : s; }

// The names of a field as the sort key has them: von, last, first (its
// initials in the styles that print initials), jr.
std::string sort_names(std::string_view value, bool initials) {
    const std::vector<BibName> names = parse_names(value);
    std::string out;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (k > 0) out += "   ";
        const std::string t = format_bib_name(names[k], initials ? "{vv{ } }{ll{ }}{  f{ }}{  jj{ }}" : "{vv{ } }{ll{ }}{  ff{ }}{  jj{ }}");
        out += k + 1 == names.size() && is_bib_others(names[k]) ? "et al" : sortify(t);
    }
    return out;
}

// Who the entry is sorted and labelled by, as the type has it: author (a book
// also its editor, a proceedings its editor alone), else organization
// (manual, proceedings), else the key field; "" when none.
enum class Who { author, editor, organization, key, none };
Who who_of(const BibRecord& r) {
    const std::string& t = r.type;
    const bool book = t == "book" || t == "inbook", proceedings = t == "proceedings", manual = t == "manual";
    if (!proceedings && !bib_field(r, "author").empty()) return Who::author;
    if ((book || proceedings) && !bib_field(r, "editor").empty()) return Who::editor;
    if ((proceedings || manual) && !bib_field(r, "organization").empty()) return Who::organization;
    return bib_field(r, "key").empty() ? Who::none : Who::key;
}

// The title of a sort key: without "A ", "An ", "The ", purified, in lower case.
std::string sort_title(const BibRecord& r) {
    return sortify(chopped(chopped(chopped(bib_field(r, "title"), "The "), "An "), "A "));
}

// The field apalike names an entry by: the authors (a book's editors
// where it has none, a proceedings' editors alone); nullptr for neither.
const char* apalike_names_field(const BibRecord& r) {
    const std::string& t = r.type;
    if (t != "proceedings" && !bib_field(r, "author").empty()) return "author";
    if ((t == "book" || t == "inbook" || t == "proceedings") && !bib_field(r, "editor").empty()) return "editor";
    return nullptr;
}

// The sort key of plain.bst's presort: names, year, title (without "A ",
// "An ", "The "), purified and in lower case.
std::string sort_key(const BibRecord& r, bool initials) {
    std::string key;
    switch (who_of(r)) {
        case Who::author: key = sort_names(bib_field(r, "author"), initials); break;
        case Who::editor: key = sort_names(bib_field(r, "editor"), initials); break;
        case Who::organization: key = sortify(chopped(bib_field(r, "organization"), "The ")); break;
        case Who::key: key = sortify(bib_field(r, "key")); break;
        case Who::none: break;
    }
    return key + "    " + sortify(bib_field(r, "year")) + "    " + sort_title(r);
}

// apalike's order: the names (initials of the first names; no
// organization), the year, the title.
std::string apalike_sort_key(const BibRecord& r) {
    const char* who = apalike_names_field(r);
    const std::string names = who ? sort_names(bib_field(r, who), true) : sortify(bib_field(r, "key"));
    return names + "    " + sortify(bib_field(r, "year")) + "    " + sort_title(r);
}

// alpha.bst's label without its year: letters of the names, of the
// organization or of the key.
std::string alpha_names(const BibRecord& r) {
    const auto of_names = [](std::string_view value) {
        const std::vector<BibName> names = parse_names(value);
        if (names.size() == 1) {
            std::string l = format_bib_name(names[0], "{v{}}{l{}}");
            if (bib_text_length(l) < 2) l = bib_text_prefix(format_bib_name(names[0], "{ll}"), 3);
            return l;
        }
        std::string l;
        const std::size_t count = names.size() > 4 ? 3 : names.size();
        for (std::size_t k = 0; k < count; ++k) {
            if (k + 1 == names.size() && is_bib_others(names[k])) l += "{\\etalchar{+}}";
            else l += format_bib_name(names[k], "{v{}}{l{}}");
        }
        if (names.size() > 4) l += "{\\etalchar{+}}";
        return l;
    };
    switch (who_of(r)) {
        case Who::author: return of_names(bib_field(r, "author"));
        case Who::editor: return of_names(bib_field(r, "editor"));
        case Who::organization: return bib_text_prefix(chopped(bib_field(r, "organization"), "The "), 3);
        case Who::key: return bib_text_prefix(bib_field(r, "key"), 3);
        case Who::none: break;
    }
    return r.key.substr(0, 3);
}

}  // namespace

BibStyle bibtex_style(std::string_view name) {
    BibStyle s;
    static const std::string_view exact[] = {"plain",    "unsrt",    "abbrv",    "alpha",  "plainnat",
                                             "unsrtnat", "abbrvnat", "apalike", "ieeetr"};
    s.exact = std::find(std::begin(exact), std::end(exact), name) != std::end(exact);
    if (name.ends_with("nat") || name.ends_with("url")) s.family = BibFamily::natbib;
    if (name == "plain" || name == "plainnat" || name == "plainurl" || name == "acm" || name == "siam") return s;
    if (name == "unsrt" || name == "unsrtnat" || name == "unsrturl") {
        s.cited_order = true;
        return s;
    }
    if (name == "abbrv" || name == "abbrvnat" || name == "abbrvurl") {
        s.initials = s.short_months = true;
        return s;
    }
    if (name == "alpha" || name == "alphaurl") {
        s.alpha_labels = true;
        return s;
    }
    if (name == "ieeetr" || name == "IEEEtran" || name == "IEEEtranS" || name == "IEEEtranN") {
        // IEEEtran, where BibTeX cannot be asked, as ieeetr (the style it grew from) writes it.
        s.family = BibFamily::ieeetr;
        s.short_months = true;
        s.cited_order = name != "IEEEtranS";
        return s;
    }
    if (name == "apalike" || name == "apa" || name == "chicago" || name == "agsm" || name == "harvard") {
        // Cited by author and year where natbib reads its labels (see the document's style).
        s.family = BibFamily::apalike;
        return s;
    }
    s.known = false;
    return s;
}

BibStyle biblatex_style(std::string_view style, std::string_view sorting) {
    BibStyle s;
    s.family = BibFamily::biblatex;
    s.alpha_labels = style.starts_with("alphabetic");
    s.author_year = style.starts_with("authoryear") || style.starts_with("authortitle") || style.starts_with("apa");
    s.author_title = style.starts_with("authortitle");
    s.cited_order = sorting == "none" || (sorting.empty() && (style == "ieee" || style.starts_with("chem")));
    return s;
}

std::string short_authors(const BibRecord& r) {
    std::vector<std::string> names = last_names(r);
    const bool others = !names.empty() && names.back() == "others";
    if (others) names.pop_back();
    if (names.empty()) return {};
    if (names.size() >= 3 || others) return names[0] + " et~al.";
    if (names.size() == 2) return names[0] + " and " + names[1];
    return names[0];
}

std::string natbib_label(const BibRecord& r) {
    // The names of the label: "A", "A and B", "A et~al.", as plainnat's
    // format.lab.names, and all of them for the long form after the year.
    std::string short_list;
    switch (who_of(r)) {
        case Who::author: short_list = bib_label_names(bib_field(r, "author")); break;
        case Who::editor: short_list = bib_label_names(bib_field(r, "editor")); break;
        case Who::organization: short_list = bib_text_prefix(chopped(bib_field(r, "organization"), "The "), 3); break;
        case Who::key: short_list = bib_field(r, "key"); break;
        case Who::none: short_list = r.key.substr(0, 3); break;
    }
    const std::string& t = r.type;
    const char* full_from = t == "proceedings" ? "editor" : "author";
    if ((t == "book" || t == "inbook") && bib_field(r, "author").empty()) full_from = "editor";
    const std::string full = bib_field(r, full_from).empty() ? "" : joined_bib_names(bib_field(r, full_from), "{vv~}{ll}");
    const std::string year = bib_field(r, "year");
    std::string label = short_list + "(" + (short_list == bib_field(r, "key") ? "" : year) + ")";
    if (full != short_list) label += full;
    return label;
}

std::string apalike_label(const BibRecord& r) {
    // The names, else the key, else the entry's key.
    const char* names = apalike_names_field(r);
    std::string who;
    if (names) who = bib_label_names(bib_field(r, names));
    else if (!bib_field(r, "key").empty()) who = bib_field(r, "key");
    else who = r.key.substr(0, 3);
    const std::string year = bib_purify(bib_field(r, "year"));
    return who + ", " + (year.size() > 4 ? year.substr(year.size() - 4) : year);
}

std::string alpha_label(const BibRecord& r) {
    const std::string year = bib_purify(bib_field(r, "year"));
    return alpha_names(r) + (year.size() > 2 ? year.substr(year.size() - 2) : year);
}

std::string entry_text(const BibRecord& r, const BibStyle& style, const std::string& listed_parent) {
    switch (style.family) {
        case BibFamily::ieeetr: return ieeetr_style_entry(r, listed_parent);
        case BibFamily::apalike: return apalike_style_entry(r, listed_parent);
        case BibFamily::biblatex:
            return biblatex_style_entry(r, style.author_year && !style.author_title, biblatex_words(style.language),
                                        style.author_year);
        case BibFamily::natbib: return plain_style_entry(r, style.initials, true, listed_parent);
        case BibFamily::plain: break;
    }
    return plain_style_entry(r, style.initials, false, listed_parent);
}

std::vector<ListedRecord> bibliography_order(const std::vector<BibRecord>& records,
                                             const std::vector<std::string>& cited, const BibStyle& style) {
    std::map<std::string, const BibRecord*> by_key;
    for (const BibRecord& r : records) by_key.emplace(r.key, &r);
    std::vector<const BibRecord*> chosen;
    std::set<std::string> taken;
    // "*" (\nocite{*}) stands for every record, in the databases' order, where it was cited.
    for (const std::string& k : cited) {
        if (k == "*") {
            for (const BibRecord& r : records)
                if (taken.insert(r.key).second) chosen.push_back(&r);
            continue;
        }
        const auto it = by_key.find(k);
        if (it != by_key.end() && taken.insert(k).second) chosen.push_back(it->second);
    }
    // An entry that two listed entries name as their crossref is listed too.
    std::map<std::string, const BibRecord*> by_lowered;
    for (const BibRecord& r : records) by_lowered.emplace(bib_change_case(r.key, 'l'), &r);
    const auto parent_of = [&](const BibRecord& r) -> const BibRecord* {
        const auto f = r.fields.find("crossref");
        if (f == r.fields.end()) return nullptr;
        const auto it = by_lowered.find(bib_change_case(f->second, 'l'));
        return it == by_lowered.end() ? nullptr : it->second;
    };
    {
        std::map<const BibRecord*, int> named;
        const std::size_t cited_count = chosen.size();
        for (std::size_t k = 0; k < cited_count; ++k)
            if (const BibRecord* p = parent_of(*chosen[k]); p && ++named[p] == kMinCrossrefs && taken.insert(p->key).second)
                chosen.push_back(p);
    }
    if (!style.cited_order) {
        const bool alpha = style.alpha_labels;
        std::vector<std::pair<std::string, const BibRecord*>> keyed;
        for (const BibRecord* r : chosen) {
            std::string key = sort_key(*r, style.initials);
            if (style.family == BibFamily::biblatex) {
                key = biblatex_sort_key(*r, style.author_year && !style.author_title);
                if (alpha) key = bib_change_case(biblatex_alpha_label(*r), 'l') + "    " + key;
            } else if (style.family == BibFamily::apalike) key = apalike_sort_key(*r);
            else if (alpha) {
                const std::string year = bib_purify(bib_field(*r, "year"));
                key = sortify(alpha_names(*r) + (year.size() > 4 ? year.substr(year.size() - 4) : year)) + "    " + key;
            }
            keyed.emplace_back(std::move(key), r);
        }
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t k = 0; k < keyed.size(); ++k) chosen[k] = keyed[k].second;
    }
    std::vector<ListedRecord> out;
    for (const BibRecord* r : chosen) {
        std::string label;
        if (style.alpha_labels && style.family == BibFamily::biblatex) {
            label = biblatex_alpha_label(*r);
        } else if (style.alpha_labels) {
            label = alpha_label(*r);
        } else if (style.family == BibFamily::apalike) {
            label = apalike_label(*r);
        } else if (style.author_year && style.family == BibFamily::natbib) {
            label = natbib_label(*r);
        } else if (style.author_year) {
            // natbib's form of label, "Knuth(1984)": cited by author and year.
            std::string year = without_protecting_braces(bib_field(*r, "year"));
            if (year.empty()) year = without_protecting_braces(bib_field(*r, "date")).substr(0, 4);
            std::string who = style.family == BibFamily::biblatex ? biblatex_cite_names(*r, biblatex_words(style.language))
                                                                  : short_authors(*r);
            // biblatex cites a work without author or editor by its title.
            if (who.empty() && style.family == BibFamily::biblatex) who = "\\emph{" + bib_field(*r, "title") + "}";
            if (year.size() == 4 && !who.empty()) label = who + "(" + year + ")";
        }
        const BibRecord* p = parent_of(*r);
        out.push_back({r, label, p && taken.count(p->key) ? p->key : std::string(), std::string()});
    }
    if (style.author_year) {
        // Entries of one author and year: a, b, ... after the year, in the label
        // and where the entry prints its year, as the styles' extra labels.
        const auto year_end = [&style](const std::string& label) {
            if (style.family == BibFamily::apalike) return label.size();
            const std::size_t close = label.find(')');
            return close == std::string::npos ? std::string::npos : close;
        };
        // BibTeX's styles compare their labels; biblatex the whole names (J. Smith and
        // Jan Smith are two people) and the year.
        std::map<std::string, std::vector<std::size_t>> same;
        for (std::size_t k = 0; k < out.size(); ++k) {
            const std::size_t at = year_end(out[k].label);
            if (at == std::string::npos || out[k].label.empty()) continue;
            const BibRecord& r = *out[k].record;
            const std::string who = bib_field(r, "author").empty() ? bib_field(r, "editor") : bib_field(r, "author");
            same[style.family == BibFamily::biblatex ? bib_purify(who) + "|" + bib_field(r, "year") : out[k].label.substr(0, at)]
                .push_back(k);
        }
        for (const auto& [key, places] : same) {
            if (places.size() < 2) continue;
            for (std::size_t j = 0; j < places.size(); ++j) {
                ListedRecord& l = out[places[j]];
                l.extra = std::string(1, static_cast<char>('a' + std::min<std::size_t>(j, 25)));
                l.label.insert(year_end(l.label), l.extra);
            }
        }
    }
    if (style.alpha_labels) {
        // Entries of the same label and year in a row: a, b, ... after the label.
        const auto sort_label = [](const BibRecord& r) {
            const std::string year = bib_purify(bib_field(r, "year"));
            return sortify(alpha_names(r) + (year.size() > 4 ? year.substr(year.size() - 4) : year));
        };
        for (std::size_t k = 0; k < out.size();) {
            std::size_t end = k + 1;
            const std::string label = sort_label(*out[k].record);
            while (end < out.size() && sort_label(*out[end].record) == label) ++end;
            if (end - k > 1)
                for (std::size_t j = k; j < end; ++j) out[j].label += static_cast<char>('a' + std::min<std::size_t>(j - k, 25));
            k = end;
        }
    }
    return out;
}

std::string bibliography_source(const std::vector<BibRecord>& records, const std::vector<std::string>& cited,
                                const BibStyle& style) {
    return bibliography_source(bibliography_order(records, cited, style), style);
}

std::string bibliography_source(const std::vector<ListedRecord>& listed, const BibStyle& style) {
    std::string src;
    // alpha's "+" of more authors, as its .bbl defines it.
    if (std::any_of(listed.begin(), listed.end(), [](const ListedRecord& l) { return l.label.find("\\etalchar") != std::string::npos; }))
        src += "\\providecommand{\\etalchar}[1]{$^{#1}$}\n";
    src += "\\begin{thebibliography}{99}\n";
    for (const ListedRecord& l : listed) {
        src += "\\bibitem";
        if (!l.label.empty()) src += "[" + l.label + "]";
        BibRecord shown = *l.record;
        if (!l.extra.empty()) shown.fields["year"] += l.extra;
        src += "{" + l.record->key + "}\n" + entry_text(shown, style, l.parent) + "\n";
    }
    return src + "\\end{thebibliography}\n";
}

std::string biblatex_bbl_source(const std::vector<BiblatexRecord>& records, const BibStyle& style) {
    std::string src = "\\begin{thebibliography}{99}\n";
    for (const BiblatexRecord& b : records) {
        const BibRecord& r = b.record;
        std::string label;
        if (style.alpha_labels) {
            label = b.label_alpha.empty() ? biblatex_alpha_label(r) : b.label_alpha;
        } else if (style.author_year) {
            std::string who = biblatex_cite_names(r, biblatex_words(style.language));
            if (who.empty()) who = "\\emph{" + bib_field(r, "title") + "}";
            const std::string year = bib_field(r, "year");
            if (year.size() == 4) label = who + "(" + year + b.extra_year + ")";
        }
        std::string item = "\\bibitem" + (label.empty() ? std::string() : "[" + label + "]") + "{" + r.key + "}";
        BibRecord shown = r;
        if (style.author_year && !b.extra_year.empty()) shown.fields["year"] += b.extra_year;
        std::string text = biblatex_style_entry(shown, style.author_year && !style.author_title, biblatex_words(style.language),
                                                style.author_year);
        // One line each: a line end in a value of the file is a blank.
        for (std::string* line : {&item, &text})
            for (char& c : *line)
                if (c == '\n' || c == '\r') c = ' ';
        src += item + "\n" + text + "\n";
    }
    return src + "\\end{thebibliography}\n";
}
