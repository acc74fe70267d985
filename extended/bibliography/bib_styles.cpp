#include "extended/bibliography/bib_styles.h"
#include "input/ascii.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace {


std::string field(const BibRecord& r, const char* name) {
    const auto it = r.fields.find(name);
    return it == r.fields.end() ? std::string() : it->second;
}

std::string clean(const BibRecord& r, const char* name) { return without_protecting_braces(field(r, name)); }

// BibTeX's change.case "t": a title in lower case but its first letter,
// the letter after a colon and what braces protect.
std::string sentence_case(std::string_view s) {
    std::string out;
    int depth = 0;
    bool first = true;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '{') {
            ++depth;
            continue;
        }
        if (c == '}') {
            if (depth > 0) --depth;
            continue;
        }
        if (c == '\\') {
            // A command and its argument stay as they are.
            out += c;
            if (i + 1 < s.size()) out += s[++i];
            while (i + 1 < s.size() && is_ascii_letter(s[i]) && is_ascii_letter(s[i + 1])) out += s[++i];
            first = false;
            continue;
        }
        if (depth == 0 && is_ascii_letter(c)) {
            out += first ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            first = false;
            continue;
        }
        if (c == ':') first = true;
        else if (c != ' ' && c != '\'' && c != '"' && c != '`') first = first && !is_ascii_letter(c) && c != '-';
        out += c;
    }
    return out;
}

// "D. E." from "Donald Ervin"; a hyphenated name keeps its hyphen: "J.-P.".
std::string initials(std::string_view first) {
    std::string out;
    bool start = true;
    for (std::size_t i = 0; i < first.size(); ++i) {
        const char c = first[i];
        if (c == ' ' || c == '~') {
            start = true;
            continue;
        }
        if (c == '-') {
            out += "-";
            start = true;
            continue;
        }
        if (!start) continue;
        start = false;
        if (!out.empty() && out.back() != '-') out += "~";
        if (c == '\\' || c == '{') {
            // An accented initial: the command with its letter.
            std::size_t j = i;
            std::string piece;
            int depth = 0;
            for (; j < first.size(); ++j) {
                piece += first[j];
                if (first[j] == '{') ++depth;
                if (first[j] == '}' && --depth <= 0) break;
                if (depth == 0 && j > i && is_ascii_letter(first[j]) && !is_ascii_letter(first[j - 1]) && first[j - 1] != '\\') break;
            }
            out += without_protecting_braces(piece) + ".";
            i = j;
            continue;
        }
        out += c;
        out += '.';
        // UTF-8: the whole letter.
        while (i + 1 < first.size() && (static_cast<unsigned char>(first[i + 1]) & 0xc0) == 0x80) out.insert(out.size() - 1, 1, first[++i]);
    }
    return out;
}

std::string name_text(const BibName& n, bool short_first) {
    if (n.last == "others") return "others";
    std::string out;
    const std::string first = without_protecting_braces(n.first);
    if (!first.empty()) out += (short_first ? initials(first) : first) + "~";
    if (!n.von.empty()) out += without_protecting_braces(n.von) + "~";
    out += without_protecting_braces(n.last);
    if (!n.jr.empty()) out += ", " + without_protecting_braces(n.jr);
    return out;
}

// "A", "A and B", "A, B, and C"; "others" as "et~al.".
std::string names_text(std::string_view value, bool short_first) {
    const std::vector<BibName> names = parse_names(value);
    std::vector<std::string> parts;
    bool others = false;
    for (const BibName& n : names) {
        if (n.last == "others") {
            others = true;
            continue;
        }
        parts.push_back(name_text(n, short_first));
    }
    if (parts.empty()) return {};
    if (others) {
        std::string out = parts[0];
        for (std::size_t k = 1; k < parts.size(); ++k) out += ", " + parts[k];
        return out + (parts.size() > 1 ? ", et~al." : " et~al.");
    }
    if (parts.size() == 1) return parts[0];
    if (parts.size() == 2) return parts[0] + " and " + parts[1];
    std::string out;
    for (std::size_t k = 0; k < parts.size(); ++k) out += (k == 0 ? "" : k + 1 == parts.size() ? ", and " : ", ") + parts[k];
    return out;
}

// The family names, for the sort key and the alpha label.
std::vector<std::string> last_names(const BibRecord& r) {
    std::string who = field(r, "author");
    if (who.empty()) who = field(r, "editor");
    std::vector<std::string> out;
    for (const BibName& n : parse_names(who)) out.push_back(without_protecting_braces((n.von.empty() ? "" : n.von + " ") + n.last));
    return out;
}

std::string pages_text(std::string p) {
    // 12-34 is a range: an en dash.
    std::string out;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i] == '-') {
            while (i + 1 < p.size() && p[i + 1] == '-') ++i;
            out += "--";
        } else {
            out += p[i];
        }
    }
    return out;
}

// Parts joined by ", " with empty ones left out.
std::string commas(std::initializer_list<std::string> parts) {
    std::string out;
    for (const std::string& p : parts)
        if (!p.empty()) out += (out.empty() ? "" : ", ") + p;
    return out;
}

void sentence(std::string& out, const std::string& s) {
    if (s.empty()) return;
    if (!out.empty()) out += " ";
    out += s;
    const char last = s.back();
    if (last != '.' && last != '?' && last != '!') out += ".";
}

std::string emph(const std::string& s) { return s.empty() ? s : "\\emph{" + s + "}"; }

std::string links(const BibRecord& r) {
    std::string out;
    if (const std::string doi = field(r, "doi"); !doi.empty()) out += "doi: \\href{https://doi.org/" + doi + "}{" + doi + "}";
    if (const std::string url = field(r, "url"); !url.empty()) out += (out.empty() ? "" : ". ") + std::string("\\url{") + url + "}";
    return out;
}

std::string date(const BibRecord& r) {
    std::string year = clean(r, "year");
    if (year.empty()) {
        const std::string d = clean(r, "date");
        year = d.substr(0, d.find('-'));
    }
    const std::string month = clean(r, "month");
    return month.empty() ? year : year.empty() ? month : month + " " + year;
}

std::string plain_entry(const BibRecord& r, bool short_names) {
    const std::string& type = r.type;
    std::string out;
    const std::string authors = names_text(field(r, "author"), short_names);
    const std::string editors = names_text(field(r, "editor"), short_names);
    const std::string eds = editors.empty() ? "" : editors + (parse_names(field(r, "editor")).size() > 1 ? ", editors" : ", editor");
    const std::string title = field(r, "title");
    const std::string stitle = sentence_case(title);
    const std::string btitle = without_protecting_braces(title);
    const std::string booktitle = clean(r, "booktitle");
    const std::string pages = pages_text(clean(r, "pages"));
    const std::string volume = clean(r, "volume");
    const std::string number = clean(r, "number");
    const std::string publisher = clean(r, "publisher");
    const std::string address = clean(r, "address");
    const std::string edition = clean(r, "edition");
    const std::string series = clean(r, "series");
    const std::string note = clean(r, "note");
    const std::string when = date(r);
    const std::string edition_text = edition.empty() ? "" : edition + " edition";
    const std::string vol_series =
        volume.empty() ? series : "volume " + volume + (series.empty() ? "" : " of " + emph(series));
    if (type == "article") {
        sentence(out, authors);
        sentence(out, stitle);
        std::string where = emph(clean(r, "journal"));
        if (!volume.empty()) where += ", " + volume + (number.empty() ? "" : "(" + number + ")") + (pages.empty() ? "" : ":" + pages);
        else if (!pages.empty()) where += std::string(pages.find('-') != std::string::npos ? ", pages " : ", page ") + pages;
        sentence(out, commas({where, when}));
    } else if (type == "book" || type == "proceedings") {
        sentence(out, authors.empty() ? eds : authors);
        sentence(out, commas({emph(btitle), vol_series}));
        sentence(out, commas({type == "proceedings" ? clean(r, "organization") : "", publisher, address, edition_text, when}));
    } else if (type == "inbook") {
        sentence(out, authors.empty() ? eds : authors);
        sentence(out, commas({emph(btitle), clean(r, "chapter").empty() ? "" : "chapter " + clean(r, "chapter"),
                              pages.empty() ? "" : "pages " + pages}));
        sentence(out, commas({publisher, address, edition_text, when}));
    } else if (type == "incollection" || type == "inproceedings" || type == "conference") {
        sentence(out, authors);
        sentence(out, stitle);
        const std::string in = "In " + (eds.empty() ? "" : eds + ", ") + emph(booktitle);
        if (type == "incollection") {
            sentence(out, commas({in, vol_series, pages.empty() ? "" : "pages " + pages}));
            sentence(out, commas({publisher, address, edition_text, when}));
        } else {
            sentence(out, commas({in, vol_series, pages.empty() ? "" : "pages " + pages, address, when}));
            sentence(out, commas({clean(r, "organization"), publisher}));
        }
    } else if (type == "phdthesis" || type == "mastersthesis") {
        sentence(out, authors);
        sentence(out, type == "phdthesis" ? emph(btitle) : stitle);
        const std::string kind = clean(r, "type").empty() ? (type == "phdthesis" ? "PhD thesis" : "Master's thesis")
                                                          : clean(r, "type");
        sentence(out, commas({kind, clean(r, "school"), address, when}));
    } else if (type == "techreport") {
        sentence(out, authors);
        sentence(out, stitle);
        const std::string kind = clean(r, "type").empty() ? "Technical Report" : clean(r, "type");
        sentence(out, commas({kind + (number.empty() ? "" : " " + number), clean(r, "institution"), address, when}));
    } else if (type == "manual") {
        sentence(out, authors.empty() ? clean(r, "organization") : authors);
        sentence(out, emph(btitle));
        sentence(out, commas({authors.empty() ? "" : clean(r, "organization"), address, edition_text, when}));
    } else if (type == "unpublished") {
        sentence(out, authors);
        sentence(out, stitle);
        sentence(out, commas({note, when}));
        return out;
    } else {
        // booklet, misc, online and any other type.
        sentence(out, authors.empty() ? eds : authors);
        sentence(out, stitle);
        sentence(out, commas({clean(r, "howpublished"), clean(r, "organization"), publisher, address, when}));
    }
    sentence(out, links(r));
    sentence(out, note);
    return out;
}

std::string ieee_entry(const BibRecord& r) {
    const std::string authors = names_text(field(r, "author"), true);
    const std::string title = sentence_case(field(r, "title"));
    const std::string pages = pages_text(clean(r, "pages"));
    const std::string pp = pages.empty() ? "" : (pages.find('-') != std::string::npos ? "pp. " : "p. ") + pages;
    const std::string vol = clean(r, "volume").empty() ? "" : "vol. " + clean(r, "volume");
    const std::string no = clean(r, "number").empty() ? "" : "no. " + clean(r, "number");
    std::string out = authors.empty() ? "" : authors + ", ";
    const std::string& type = r.type;
    std::string rest;
    if (type == "book" || type == "manual" || type == "phdthesis") {
        out += emph(without_protecting_braces(field(r, "title"))) + ". ";
        rest = commas({type == "phdthesis" ? "Ph.D. dissertation" : "", clean(r, "school"), clean(r, "address"),
                       clean(r, "publisher"), date(r)});
    } else {
        out += "``" + title + ",'' ";
        const std::string venue = type == "article" ? clean(r, "journal")
                                  : !clean(r, "booktitle").empty() ? "in " + emph(clean(r, "booktitle"))
                                                                   : clean(r, "howpublished");
        rest = commas({type == "article" ? emph(venue) : venue, vol, no, pp,
                       type == "techreport" ? clean(r, "institution") : "", type == "mastersthesis" ? clean(r, "school") : "",
                       date(r)});
    }
    out += rest;
    if (!out.empty() && out.back() != '.') out += ".";
    sentence(out, links(r));
    sentence(out, clean(r, "note"));
    return out;
}

// biblatex's standard styles: "Author. “Title”. In: Journal 3.2 (1984), pp. 1–5."
std::string biblatex_entry(const BibRecord& r) {
    std::string out;
    const std::string authors = names_text(field(r, "author"), false);
    const std::string title = without_protecting_braces(field(r, "title"));
    const std::string pages = pages_text(clean(r, "pages"));
    const std::string pp = pages.empty() ? "" : (pages.find('-') != std::string::npos ? "pp. " : "p. ") + pages;
    const std::string when = date(r);
    sentence(out, authors);
    const std::string& type = r.type;
    const bool whole = type == "book" || type == "manual" || type == "phdthesis" || type == "mastersthesis" ||
                       type == "proceedings" || type == "thesis" || type == "report" || type == "techreport";
    sentence(out, whole ? emph(title) : "\\enquote{" + title + "}");
    if (type == "article") {
        const std::string vn = clean(r, "volume") + (clean(r, "number").empty() ? "" : "." + clean(r, "number"));
        sentence(out, commas({"In: " + emph(clean(r, "journaltitle").empty() ? clean(r, "journal") : clean(r, "journaltitle")) +
                                  (vn.empty() ? "" : " " + vn) + (when.empty() ? "" : " (" + when + ")"),
                              pp}));
    } else if (type == "incollection" || type == "inproceedings" || type == "inbook") {
        sentence(out, commas({"In: " + emph(clean(r, "booktitle")),
                              clean(r, "editor").empty() ? "" : "Ed. by " + names_text(field(r, "editor"), false)}));
        sentence(out, commas({clean(r, "address").empty() ? clean(r, "publisher")
                                                          : clean(r, "address") + ": " + clean(r, "publisher"),
                              when, pp}));
    } else if (type == "phdthesis" || type == "mastersthesis" || type == "thesis") {
        sentence(out, type == "phdthesis" ? "PhD thesis" : type == "mastersthesis" ? "Master's thesis" : clean(r, "type"));
        sentence(out, commas({clean(r, "school").empty() ? clean(r, "institution") : clean(r, "school"), when}));
    } else {
        const std::string where = clean(r, "location").empty() ? clean(r, "address") : clean(r, "location");
        const std::string pub = clean(r, "publisher").empty() ? clean(r, "institution") : clean(r, "publisher");
        sentence(out, commas({clean(r, "howpublished"), where.empty() ? pub : pub.empty() ? where : where + ": " + pub, when}));
    }
    sentence(out, links(r));
    sentence(out, clean(r, "note"));
    return out;
}

// A sort key as the alphabetical styles sort: names, year, title; LaTeX
// left out, case ignored.
std::string sort_key(const BibRecord& r) {
    std::string key;
    for (const std::string& n : last_names(r)) key += n + " ";
    key += "\x01" + clean(r, "year") + "\x01" + without_protecting_braces(field(r, "title"));
    std::string out;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (key[i] == '\\') {
            // an accent command: its letter counts
            while (i + 1 < key.size() && is_ascii_letter(key[i + 1]) && i + 2 < key.size() && is_ascii_letter(key[i + 2])) ++i;
            ++i;
            continue;
        }
        if (key[i] == '{' || key[i] == '}') continue;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(key[i])));
    }
    return out;
}

}  // namespace

BibStyle bibtex_style(std::string_view name) {
    BibStyle s;
    if (name == "plain" || name == "plainnat" || name == "plainurl" || name == "acm" || name == "siam") return s;
    if (name == "unsrt" || name == "unsrtnat" || name == "unsrturl") {
        s.cited_order = true;
        return s;
    }
    if (name == "abbrv" || name == "abbrvnat" || name == "abbrvurl") {
        s.family = BibFamily::abbrv;
        return s;
    }
    if (name == "alpha" || name == "alphaurl") {
        s.alpha_labels = true;
        return s;
    }
    if (name == "ieeetr" || name == "IEEEtran" || name == "IEEEtranS" || name == "IEEEtranN") {
        s.family = BibFamily::ieee;
        s.cited_order = name != "IEEEtranS";
        return s;
    }
    if (name == "apalike" || name == "apa" || name == "chicago" || name == "agsm" || name == "harvard") {
        s.author_year = true;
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
    s.cited_order = sorting == "none" || (sorting.empty() && (style == "ieee" || style.starts_with("chem")));
    if (style == "ieee") s.family = BibFamily::ieee;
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

std::string alpha_label(const BibRecord& r) {
    std::vector<std::string> names = last_names(r);
    const bool others = !names.empty() && names.back() == "others";
    if (others) names.pop_back();
    std::string label;
    const auto letters = [](const std::string& n, std::size_t count) {
        std::string out;
        for (std::size_t i = 0; i < n.size() && out.size() < count; ++i)
            if (is_ascii_letter(n[i]) && (i == 0 || n[i - 1] != '\\')) out += n[i];
        return out;
    };
    if (names.empty()) label = letters(clean(r, "key").empty() ? r.key : clean(r, "key"), 3);
    else if (names.size() == 1) label = letters(names[0], 3);
    else
        for (std::size_t k = 0; k < names.size() && k < 3; ++k) label += letters(names[k], 1);
    if (names.size() > 4 || others) label += "+";
    const std::string year = clean(r, "year");
    label += year.size() >= 2 ? year.substr(year.size() - 2) : year;
    return label;
}

std::string entry_text(const BibRecord& r, const BibStyle& style) {
    switch (style.family) {
        case BibFamily::ieee: return ieee_entry(r);
        case BibFamily::biblatex: return biblatex_entry(r);
        case BibFamily::abbrv: return plain_entry(r, true);
        case BibFamily::plain: break;
    }
    return plain_entry(r, false);
}

std::vector<ListedRecord> bibliography_order(const std::vector<BibRecord>& records,
                                             const std::vector<std::string>& cited, const BibStyle& style) {
    std::map<std::string, const BibRecord*> by_key;
    for (const BibRecord& r : records) by_key.emplace(r.key, &r);
    std::vector<const BibRecord*> chosen;
    std::set<std::string> taken;
    const bool all = std::find(cited.begin(), cited.end(), "*") != cited.end();
    for (const std::string& k : cited) {
        const auto it = by_key.find(k);
        if (it != by_key.end() && taken.insert(k).second) chosen.push_back(it->second);
    }
    if (all)
        for (const BibRecord& r : records)
            if (taken.insert(r.key).second) chosen.push_back(&r);
    if (!style.cited_order)
        std::stable_sort(chosen.begin(), chosen.end(),
                         [](const BibRecord* a, const BibRecord* b) { return sort_key(*a) < sort_key(*b); });
    std::vector<ListedRecord> out;
    for (const BibRecord* r : chosen) {
        std::string label;
        if (style.alpha_labels) {
            label = alpha_label(*r);
        } else if (style.author_year) {
            // natbib's form of label, "Knuth(1984)": cited by author and year.
            std::string year = without_protecting_braces(field(*r, "year"));
            if (year.empty()) year = without_protecting_braces(field(*r, "date")).substr(0, 4);
            const std::string who = short_authors(*r);
            if (year.size() == 4 && !who.empty()) label = who + "(" + year + ")";
        }
        out.push_back({r, label});
    }
    if (style.alpha_labels) {
        // The same label twice: a, b, ... after it.
        std::map<std::string, int> count, seen;
        for (const ListedRecord& l : out) ++count[l.label];
        for (ListedRecord& l : out)
            if (count[l.label] > 1) {
                const std::string base = l.label;
                l.label += static_cast<char>('a' + std::min(seen[base]++, 25));
            }
    }
    return out;
}

std::string bibliography_source(const std::vector<BibRecord>& records, const std::vector<std::string>& cited,
                                const BibStyle& style) {
    std::string src = "\\begin{thebibliography}{99}\n";
    for (const ListedRecord& l : bibliography_order(records, cited, style)) {
        src += "\\bibitem";
        if (!l.label.empty()) src += "[" + l.label + "]";
        src += "{" + l.record->key + "}\n" + entry_text(*l.record, style) + "\n";
    }
    return src + "\\end{thebibliography}\n";
}
