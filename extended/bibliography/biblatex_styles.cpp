#include "extended/bibliography/biblatex_styles.h"

#include <cstdlib>
#include <vector>

#include "extended/bibliography/bib_text.h"
#include "input/ascii.h"

namespace {

constexpr std::size_t kMaxNames = 3;   // maxbibnames and maxcitenames: more are "et al."

std::string field(const BibRecord& r, const char* name) {
    const auto it = r.fields.find(name);
    return it == r.fields.end() ? std::string() : it->second;
}

// The first of the fields that is there.
std::string first_of(const BibRecord& r, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (std::string v = field(r, n); !v.empty()) return v;
    return {};
}

bool is_others(const BibName& n) { return n.first.empty() && n.von.empty() && bib_change_case(n.last, 'l') == "others"; }

// The names of a list and whether it goes on ("and others", or past kMaxNames).
struct NameList {
    std::vector<BibName> names;
    bool more = false;
};

NameList name_list(std::string_view value) {
    NameList l;
    for (const BibName& n : parse_names(value)) {
        if (is_others(n)) {
            l.more = true;
            break;
        }
        l.names.push_back(n);
    }
    if (l.names.size() > kMaxNames) {
        l.names.resize(1);
        l.more = true;
    }
    return l;
}

std::string joined_words(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + " " + b;
}

std::string given_family(const BibName& n) {
    std::string s = joined_words(joined_words(n.first, n.von), n.last);
    if (!n.jr.empty()) s += ", " + n.jr;
    return s;
}

std::string family_given(const BibName& n) {
    std::string s = n.last;
    if (!n.jr.empty()) s += " " + n.jr;
    const std::string rest = joined_words(n.first, n.von);
    return rest.empty() ? s : s + ", " + rest;
}

// "A", "A and B", "A, B, and C", "A et al."; the first name inverted in the
// author-year styles' list.
std::string names_text(std::string_view value, bool first_inverted) {
    const NameList l = name_list(value);
    std::string out;
    for (std::size_t k = 0; k < l.names.size(); ++k) {
        const std::string name = k == 0 && first_inverted ? family_given(l.names[k]) : given_family(l.names[k]);
        if (k == 0) out = name;
        else if (k + 1 < l.names.size() || l.more) out += ", " + name;
        else out += (l.names.size() > 2 ? ", and " : " and ") + name;
    }
    if (l.more && !out.empty()) out += l.names.size() > 1 ? ", et~al." : " et~al.";
    return out;
}

bool is_integer(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!is_ascii_digit(c)) return false;
    return true;
}

std::string ordinal(const std::string& n) {
    const int v = std::atoi(n.c_str());
    const int tens = v % 100;
    const char* suffix = (tens >= 11 && tens <= 13) ? "th" : v % 10 == 1 ? "st" : v % 10 == 2 ? "nd" : v % 10 == 3 ? "rd" : "th";
    return n + suffix;
}

std::string dashed_pages(std::string_view p) {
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

// Units joined as biblatex's \newunit joins them: a period and a blank,
// none doubled after an abbreviation's period.
class Units {
public:
    void add(const std::string& unit) {
        if (unit.empty()) return;
        if (!out_.empty()) {
            const char last = last_char();
            if (last != '.' && last != '?' && last != '!') out_ += ".";
            out_ += " ";
        }
        out_ += unit;
    }
    std::string finish() {
        if (!out_.empty()) {
            const char last = last_char();
            if (last != '.' && last != '?' && last != '!') out_ += ".";
        }
        return out_;
    }

private:
    char last_char() const {
        std::size_t k = out_.size();
        while (k > 0 && (out_[k - 1] == '}' || out_[k - 1] == '\'')) --k;   // past closing quotes and braces
        if (k >= 2 && out_.compare(k - 2, 2, "''") == 0) return ' ';
        return k > 0 ? out_[k - 1] : ' ';
    }
    std::string out_;
};

std::string comma_joined(std::initializer_list<std::string> parts) {
    std::string out;
    for (const std::string& p : parts)
        if (!p.empty()) out += (out.empty() ? "" : ", ") + p;
    return out;
}

}  // namespace

std::string biblatex_style_entry(const BibRecord& r, bool author_year) {
    const std::string& t = r.type;
    const bool thesis = t == "phdthesis" || t == "mastersthesis" || t == "thesis";
    const bool report = t == "techreport" || t == "report";
    const bool quoted = t == "article" || t == "inbook" || t == "incollection" || t == "inproceedings" ||
                        t == "conference" || t == "patent" || thesis || t == "unpublished";
    const bool in_book = t == "inbook" || t == "incollection" || t == "inproceedings" || t == "conference";
    const std::string month = field(r, "month");
    std::string year = field(r, "year");
    if (year.empty()) year = field(r, "date").substr(0, 4);
    const std::string date = month.empty() || year.empty() ? year : month + " " + year;
    const std::string pages_field = field(r, "pages");
    const std::string pages = pages_field.empty()                                   ? std::string()
                              : pages_field.find_first_of("-,") != std::string::npos ? "pp.~" + dashed_pages(pages_field)
                                                                                      : "p.~" + pages_field;
    const std::string location = first_of(r, {"location", "address"});
    const std::string publisher = field(r, "publisher");
    const std::string where_who = location.empty() ? publisher : publisher.empty() ? location : location + ": " + publisher;

    Units u;
    std::string who = field(r, "author").empty() ? std::string() : names_text(field(r, "author"), author_year);
    if (who.empty() && (t == "book" || t == "proceedings" || t == "collection") && !field(r, "editor").empty())
        who = names_text(field(r, "editor"), author_year) + (parse_names(field(r, "editor")).size() > 1 ? ", eds." : ", ed.");
    const std::string title = field(r, "title");
    const std::string shown_title = title.empty() ? "" : quoted ? "\\enquote{" + title + "}" : "\\emph{" + title + "}";
    if (author_year) {
        // "Knuth, Donald E. (1984)." — or the title first when there is no author.
        if (who.empty()) {
            u.add(shown_title + (date.empty() ? "" : " (" + date + ")"));
        } else {
            u.add(who + (date.empty() ? "" : " (" + date + ")"));
            u.add(shown_title);
        }
    } else {
        u.add(who);
        u.add(shown_title);
    }
    const std::string shown_date = author_year ? std::string() : date;
    std::string edition = field(r, "edition");
    if (is_integer(edition)) edition = ordinal(edition) + " ed.";
    if (t == "article") {
        const std::string journal = first_of(r, {"journaltitle", "journal"});
        std::string vn = field(r, "volume");
        if (!field(r, "number").empty()) vn += (vn.empty() ? "" : ".") + field(r, "number");
        std::string in = "In: \\emph{" + journal + "}" + (vn.empty() ? "" : " " + vn);
        if (!shown_date.empty()) in += " (" + shown_date + ")";
        u.add(comma_joined({in, pages}));
    } else if (in_book) {
        u.add(field(r, "booktitle").empty() ? "" : "In: \\emph{" + field(r, "booktitle") + "}");
        if (!field(r, "editor").empty()) u.add("Ed. by " + names_text(field(r, "editor"), false));
        u.add(edition);
        u.add(field(r, "volume").empty() ? "" : "Vol.~" + field(r, "volume"));
        u.add(field(r, "series"));
        u.add(field(r, "organization"));
        u.add(comma_joined({where_who, shown_date, pages}));
    } else if (thesis) {
        std::string kind = field(r, "type");
        if (kind.empty()) kind = t == "mastersthesis" ? "MA thesis" : t == "phdthesis" ? "PhD thesis" : "";
        u.add(kind);
        u.add(comma_joined({first_of(r, {"institution", "school"}), location, shown_date}));
    } else if (report) {
        std::string kind = field(r, "type");
        if (kind.empty()) kind = "Tech. rep.";
        u.add(kind + (field(r, "number").empty() ? "" : " " + field(r, "number")));
        u.add(comma_joined({first_of(r, {"institution", "school"}), location, shown_date}));
    } else if (t == "unpublished") {
        u.add(field(r, "howpublished"));
        u.add(field(r, "note"));
        u.add(shown_date);
    } else if (t == "book" || t == "proceedings" || t == "collection" || t == "inbook") {
        u.add(edition);
        u.add(field(r, "volume").empty() ? "" : "Vol.~" + field(r, "volume"));
        u.add(field(r, "series"));
        u.add(comma_joined({where_who, shown_date}));
    } else if (t == "manual") {
        u.add(edition);
        u.add(field(r, "note"));
        u.add(field(r, "organization"));
        u.add(comma_joined({where_who, shown_date}));
    } else {
        // misc, online, booklet and any other type
        u.add(field(r, "howpublished"));
        u.add(field(r, "note"));
        u.add(comma_joined({field(r, "organization"), where_who, shown_date}));
    }
    if (t != "unpublished" && t != "manual" && t != "misc" && t != "online" && t != "booklet") u.add(field(r, "note"));
    if (const std::string doi = field(r, "doi"); !doi.empty()) u.add("\\doi{" + doi + "}");
    if (const std::string url = field(r, "url"); !url.empty()) {
        std::string shown = "URL: \\url{" + url + "}";
        if (const std::string visited = field(r, "urldate"); !visited.empty()) shown += " (visited on " + visited + ")";
        u.add(shown);
    }
    return u.finish();
}

std::string biblatex_sort_key(const BibRecord& r, bool year_first) {
    std::string names;
    std::string who = field(r, "author");
    if (who.empty()) who = field(r, "editor");
    for (const BibName& n : name_list(who).names) names += bib_purify(n.last + " " + n.first + " " + n.von) + "   ";
    const std::string title = bib_purify(field(r, "title"));
    const std::string year = bib_purify(field(r, "year"));
    // Without names the title stands first.
    std::string key = names.empty() ? title + "    " : names + "    ";
    key += year_first ? year + "    " + title : title + "    " + year;
    return bib_change_case(key, 'l');
}

std::string biblatex_alpha_label(const BibRecord& r) {
    std::string who = field(r, "author");
    if (who.empty()) who = field(r, "editor");
    const NameList l = name_list(who);
    std::string label;
    if (l.names.size() == 1) label = bib_text_prefix(bib_purify(l.names[0].last), 3);
    else
        for (const BibName& n : l.names) label += bib_text_prefix(bib_purify(n.last), 1);
    if (l.more) label += "+";
    const std::string year = bib_purify(field(r, "year"));
    return label + (year.size() > 2 ? year.substr(year.size() - 2) : year);
}

std::string biblatex_cite_names(const BibRecord& r) {
    std::string who = field(r, "author");
    if (who.empty()) who = field(r, "editor");
    const NameList l = name_list(who);
    std::string out;
    for (std::size_t k = 0; k < l.names.size(); ++k) {
        const std::string& name = l.names[k].last;
        if (k == 0) out = name;
        else if (k + 1 < l.names.size() || l.more) out += ", " + name;
        else out += (l.names.size() > 2 ? ", and " : " and ") + name;
    }
    if (l.more && !out.empty()) out += l.names.size() > 1 ? ", et~al." : " et~al.";
    return out;
}
