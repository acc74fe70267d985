/*
 * Turns one parsed bibliography record into the LaTeX source of its printed entry, and into the
 * sort key, alphabetic label and family names that go with it. Printed names pass through one
 * routine that takes out "others" and shortens long lists, so entry, key, label and citation agree
 * on who is named. An entry is gathered as units in printing order; the joiner puts the periods
 * between them, so the branch for an entry type decides which units come and in what order. The
 * language enters through a constant table of words given by reference. Nothing here changes
 * shared state, so the functions can be called in any order.
 */
#include "extended/bibliography/biblatex_styles.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "extended/bibliography/bib_text.h"
#include "input/ascii.h"

namespace {

constexpr std::size_t kMaxNames = 3;   // maxbibnames and maxcitenames: more are "et al."

// The first of the fields that is there.
std::string first_of(const BibRecord& r, std::initializer_list<const char*> names) {
    // The order of names is the order of preference. A field that is present but empty counts as
    // missing, and the next name is tried.
    for (const char* n : names)
        if (std::string v = bib_field(r, n); !v.empty()) return v;
    return {};
}

// The word counts only when it stands alone as a last name, in any case of letters; "Others, Jane"
// has a first name and stays a person.
bool is_others(const BibName& n) { return n.first.empty() && n.von.empty() && bib_change_case(n.last, 'l') == "others"; }

// A name part with its ties as blanks, as biber reads them.
std::string untied(std::string s) {
    for (char& c : s)
        if (c == '~') c = ' ';
    return s;
}

// The names of a list and whether it goes on ("and others", or past kMaxNames).
struct NameList {
    std::vector<BibName> names;
    bool more = false;
};

// The list is cut in one place so that its callers see the same people. "A and B and others" keeps
// both names with more set; four full names become the first one with more set; three stay as they
// are.
NameList name_list(std::string_view value) {
    NameList l;
    for (BibName n : parse_names(value)) {
        if (is_others(n)) {
            l.more = true;
            // Whatever follows "others" is dropped.
            break;
        }
        // Only the first and von parts lose their ties; last and jr keep theirs, so a "~" in them
        // reaches the output.
        n.first = untied(n.first);
        n.von = untied(n.von);
        l.names.push_back(n);
    }
    // Past the limit the list shrinks to one name, not to kMaxNames. The size is tested after
    // "others" was taken out, so that word never counts as a name.
    if (l.names.size() > kMaxNames) {
        l.names.resize(1);
        l.more = true;
    }
    return l;
}

// Puts the blank in only when both sides have text, so a missing part of a name leaves no double
// or leading blank.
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

// The von part goes behind the first name, so Ludwig van Beethoven gives "Beethoven, Ludwig van".
// With neither a first nor a von part there is no comma.
std::string family_given(const BibName& n) {
    std::string s = n.last;
    if (!n.jr.empty()) s += " " + n.jr;
    const std::string rest = joined_words(n.first, n.von);
    return rest.empty() ? s : s + ", " + rest;
}

// "A", "A and B", "A, B, and C", "A et al."; the first name inverted in the
// author-year styles' list.
std::string names_text(std::string_view value, bool first_inverted, const BiblatexWords& w) {
    // Joins from left to right, choosing the separator by position. Two names never take the
    // serial comma ("A and B"); three do when the language has it ("A, B, and C"), otherwise "A, B
    // i C" in Croatian.
    const NameList l = name_list(value);
    std::string out;
    for (std::size_t k = 0; k < l.names.size(); ++k) {
        const std::string name = k == 0 && first_inverted ? family_given(l.names[k]) : given_family(l.names[k]);
        if (k == 0) out = name;
        else if (k + 1 < l.names.size() || l.more) out += ", " + name;
        else out += std::string(l.names.size() > 2 && w.serial_comma ? ", " : " ") + w.and_word + " " + name;
    }
    if (l.more && !out.empty()) out += std::string(l.names.size() > 1 && w.serial_comma ? ", " : " ") + w.and_others;
    return out;
}

bool is_integer(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!is_ascii_digit(c)) return false;
    return true;
}

// Expects digits only, which callers make sure of with is_integer. 11 to 13 are tested on the last
// two digits before the last digit is looked at: 21 gives "21st", but 112 leaves 12 and gives
// "112th".
std::string ordinal(const std::string& n) {
    const int v = std::atoi(n.c_str());
    const int tens = v % 100;
    const char* suffix = (tens >= 11 && tens <= 13) ? "th" : v % 10 == 1 ? "st" : v % 10 == 2 ? "nd" : v % 10 == 3 ? "rd" : "th";
    return n + suffix;
}

// Writes a run of hyphens of any length as exactly two, LaTeX's en dash: "45-67" and "45---67"
// both become "45--67". Commas and other characters pass through.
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
    // An empty unit is ignored, which lets callers hand over optional fields without testing them
    // first. The separator is written before a unit, not after it, so the text never ends in a
    // loose blank.
    void add(const std::string& unit) {
        if (unit.empty()) return;
        if (!out_.empty()) {
            const char last = last_char();
            if (last != '.' && last != '?' && last != '!') out_ += ".";
            out_ += " ";
        }
        out_ += unit;
    }
    // Closes the text with a period under the same test as add. An entry without units stays empty
    // instead of becoming a lone period.
    std::string finish() {
        if (!out_.empty()) {
            const char last = last_char();
            if (last != '.' && last != '?' && last != '!') out_ += ".";
        }
        return out_;
    }

private:
    char last_char() const {
        // The closing mark may sit inside a command's braces: for "\enquote{Why?}" the search
        // steps back over "}" and finds "?", so no period is added.
        std::size_t k = out_.size();
        while (k > 0 && (out_[k - 1] == '}' || out_[k - 1] == '\'')) --k;   // past closing quotes and braces
        return k > 0 ? out_[k - 1] : ' ';
    }
    std::string out_;
};

// Empty parts are left out together with their comma, so a missing place or date shows no gap.
std::string comma_joined(std::initializer_list<std::string> parts) {
    std::string out;
    for (const std::string& p : parts)
        if (!p.empty()) out += (out.empty() ? "" : ", ") + p;
    return out;
}

// A type field that names one of biblatex's strings ("phdthesis", as biber
// writes a @phdthesis): the string; any other as it is.
std::string type_text(const std::string& type, const BiblatexWords& w) {
    // The keys are compared exactly, letter case included; text that matches none is taken as the
    // author's own wording and printed unchanged.
    if (type == "phdthesis") return w.phd_thesis;
    if (type == "mathesis" || type == "mastersthesis") return w.ma_thesis;
    if (type == "techreport") return w.tech_report;
    static const std::pair<const char*, const char*> strings[] = {
        {"candthesis", "Cand. thesis"}, {"resreport", "Research rep."},
        {"software", "Computer software"}, {"datacd", "CD-ROM"}, {"audiocd", "Audio CD"}};
    for (const auto& [key, text] : strings)
        if (type == key) return text;
    return type;
}

// The month as biber reads it (7, "jul", "July" are all July), in the
// language's words; a text it does not know as it is.
std::string month_text(const std::string& m, const BiblatexWords& w) {
    static const char* const names[] = {"january", "february", "march",     "april",   "may",      "june",
                                        "july",    "august",   "september", "october", "november", "december"};
    // A number outside 1 to 12 is returned as written, which also keeps the index inside the table
    // of twelve.
    if (is_integer(m)) {
        const int k = std::atoi(m.c_str());
        return k >= 1 && k <= 12 ? w.months[k - 1] : m;
    }
    const std::string low = bib_change_case(m, 'l');
    for (int k = 0; k < 12; ++k) {
        const std::string_view name = names[k];
        // Either the full English name or exactly its first three letters match. "JUL" finds July,
        // while "sept" has four letters, matches neither way and is printed as written.
        if (low == name || (low.size() == 3 && name.compare(0, 3, low) == 0)) return w.months[k];
    }
    return m;
}

// The first letter in upper case, as biblatex begins a unit with a string.
std::string capitalized(std::string s) {
    // Looks at the first byte only; a text that starts with a brace or a backslash gets no capital
    // further in.
    if (!s.empty()) s[0] = ascii_upper(s[0]);
    return s;
}

}  // namespace

// The tables are filled by position, so a field added to or moved in BiblatexWords has to be added
// or moved in all four of them. They are static, so the reference stays valid for the whole run.
const BiblatexWords& biblatex_words(std::string_view language) {
    static const BiblatexWords english{
        "In:", "Ed. by", "ed.", "eds.", "and", true, "et~al.", "p.~", "pp.~", "PhD thesis", "MA thesis", "Tech. rep.",
        "ed.", true, "Vol.~", "visited on",
        {"Jan.", "Feb.", "Mar.", "Apr.", "May", "June", "July", "Aug.", "Sept.", "Oct.", "Nov.", "Dec."}, false};
    static const BiblatexWords croatian{
        "", "ur.", "ur.", "ur.", "i", false, "i dr.", "str.~", "str.~", "disertacija", "mag. rad", "teh. izv.",
        "izdanje", false, "Sv.~", "pogledano",
        {"sije\\v{c}anj", "velja\\v{c}a", "o\\v{z}ujak", "travanj", "svibanj", "lipanj", "srpanj", "kolovoz", "rujan",
         "listopad", "studeni", "prosinac"},
        true};
    static const BiblatexWords serbian{
        "U:", "urednik", "ur.", "urednici", "i", false, "i dr.", "str.~", "str.~", "doktorska teza", "master rad",
        "tehn. izv.", "izdanje", false, "Sv.~", "pose\\'ceno",
        {"jan.", "feb.", "mar.", "apr.", "maj", "jun", "jul", "avg.", "sept.", "okt.", "nov.", "dec."}, true};
    static const BiblatexWords slovene{
        "V:", "ur.", "ur.", "ur.", "in", false, "in sod.", "str.~", "str.~", "Doktorska disertacija", "Magistrsko delo",
        "Teh. poro\\v{c}ilo", "izd.", false, "Zv.~", "pridobljeno",
        {"jan.", "feb.", "mar.", "apr.", "maj", "jun.", "jul.", "avg.", "sep.", "okt.", "nov.", "dec."}, false};
    // Names are compared exactly. Some languages share a table, such as Bosnian with Croatian.
    if (language == "croatian" || language == "bosnian") return croatian;
    if (language == "serbian" || language == "serbianc") return serbian;
    if (language == "slovene" || language == "slovenian") return slovene;
    return english;
}

std::string biblatex_shown_title(const BibRecord& r) {
    const std::string& t = r.type;
    // Types left out of this list, books and reports among them, get the emphasized form.
    const bool quoted = t == "article" || t == "inbook" || t == "incollection" || t == "inproceedings" ||
                        t == "conference" || t == "patent" || t == "phdthesis" || t == "mastersthesis" ||
                        t == "thesis" || t == "unpublished";
    const std::string title = bib_field(r, "title");
    return title.empty() ? "" : quoted ? "\\enquote{" + title + "}" : "\\emph{" + title + "}";
}

// Computes the pieces that several types share first, then adds the units: who and title, the part
// that depends on the type, and last the doi and url. The result is LaTeX source, with field texts
// put in as they stand.
std::string biblatex_style_entry(const BibRecord& r, bool author_year, const BiblatexWords& w, bool inverted) {
    // The author-year form implies the inverted first name, whatever the caller passed.
    inverted = inverted || author_year;
    const std::string& t = r.type;
    const bool thesis = t == "phdthesis" || t == "mastersthesis" || t == "thesis";
    const bool report = t == "techreport" || t == "report";
    const bool in_book = t == "inbook" || t == "incollection" || t == "inproceedings" || t == "conference";
    const std::string month = month_text(bib_field(r, "month"), w);
    std::string year = bib_field(r, "year");
    // A date such as "2019-05-03" gives its first four characters, "2019", when there is no year
    // field.
    if (year.empty()) year = bib_field(r, "date").substr(0, 4);
    // Only a plain number takes the ordinal period: "2005" becomes "2005.", while "in press"
    // stays.
    if (!year.empty() && w.year_period && is_integer(year)) year += ".";
    // A month is shown only beside a year; alone it is dropped.
    const std::string date = month.empty() || year.empty() ? year : month + " " + year;
    const std::string pages_field = bib_field(r, "pages");
    // A hyphen or comma anywhere in the field means several pages: "45-67" gives "pp.~45--67",
    // "12,15" gives "pp.~12,15", and "12" gives "p.~12".
    const std::string pages = pages_field.empty()                                   ? std::string()
                              : pages_field.find_first_of("-,") != std::string::npos ? w.pages + dashed_pages(pages_field)
                                                                                      : w.page + pages_field;
    const std::string location = first_of(r, {"location", "address"});
    const std::string publisher = bib_field(r, "publisher");
    const std::string where_who = location.empty() ? publisher : publisher.empty() ? location : location + ": " + publisher;

    Units u;
    std::string who = bib_field(r, "author").empty() ? std::string() : names_text(bib_field(r, "author"), inverted, w);
    // For whole books the editor takes the author's place and is marked as editor. The choice of
    // singular or plural counts the unshortened list, where "others" is a name too, so "A and
    // others" takes the plural.
    if (who.empty() && (t == "book" || t == "proceedings" || t == "collection") && !bib_field(r, "editor").empty())
        who = names_text(bib_field(r, "editor"), inverted, w) + ", " + (parse_names(bib_field(r, "editor")).size() > 1 ? w.editors : w.editor);
    const std::string shown_title = biblatex_shown_title(r);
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
    // The author-year form has already put the date after the names or the title, so the branches
    // below get an empty one and leave it out.
    const std::string shown_date = author_year ? std::string() : date;
    std::string edition = bib_field(r, "edition");
    // A numeric "2" becomes "2nd ed." in English and "2. izdanje" in Croatian; worded editions
    // such as "Second" are printed as given.
    if (is_integer(edition)) edition = (w.english_ordinals ? ordinal(edition) : edition + ".") + " " + w.edition;
    if (t == "article") {
        const std::string journal = first_of(r, {"journaltitle", "journal"});
        std::string vn = bib_field(r, "volume");
        // Volume 12 and number 3 give "12.3"; a number without a volume stands without the dot.
        if (!bib_field(r, "number").empty()) vn += (vn.empty() ? "" : ".") + bib_field(r, "number");
        std::string in = journal.empty() ? vn : "\\emph{" + journal + "}" + (vn.empty() ? "" : " " + vn);
        if (!shown_date.empty()) in += (in.empty() ? "(" : " (") + shown_date + ")";
        // An empty word for "In:" (Croatian) must not leave a leading blank. With all fields
        // present the unit reads "In: \emph{Journal} 12.3 (2019), pp.~45--67".
        if (!in.empty() && *w.in) in = std::string(w.in) + " " + in;
        u.add(comma_joined({in, pages}));
    } else if (in_book) {
        const std::string book = bib_field(r, "booktitle");
        u.add(book.empty() ? "" : *w.in ? std::string(w.in) + " \\emph{" + book + "}" : "\\emph{" + book + "}");
        // Here the editor follows a phrase, so the names are in natural order. Capitalizing
        // matters for languages whose phrase is in lower case: "ur." begins the unit as "Ur."
        if (!bib_field(r, "editor").empty()) u.add(capitalized(w.by_editor) + " " + names_text(bib_field(r, "editor"), false, w));
        u.add(edition);
        u.add(bib_field(r, "volume").empty() ? "" : w.volume + bib_field(r, "volume"));
        u.add(bib_field(r, "series"));
        u.add(bib_field(r, "organization"));
        u.add(comma_joined({where_who, shown_date, pages}));
    } else if (thesis) {
        std::string kind = type_text(bib_field(r, "type"), w);
        // A plain "thesis" without a type field has no default wording; its kind stays empty and
        // the unit disappears.
        if (kind.empty()) kind = t == "mastersthesis" ? w.ma_thesis : t == "phdthesis" ? w.phd_thesis : "";
        u.add(capitalized(kind));
        u.add(comma_joined({first_of(r, {"institution", "school"}), location, shown_date}));
    } else if (report) {
        std::string kind = type_text(bib_field(r, "type"), w);
        if (kind.empty()) kind = w.tech_report;
        u.add(capitalized(kind) + (bib_field(r, "number").empty() ? "" : " " + bib_field(r, "number")));
        u.add(comma_joined({first_of(r, {"institution", "school"}), location, shown_date}));
    } else if (t == "unpublished") {
        u.add(bib_field(r, "howpublished"));
        u.add(bib_field(r, "note"));
        u.add(shown_date);
    } else if (t == "book" || t == "proceedings" || t == "collection" || t == "inbook") {
        u.add(edition);
        u.add(bib_field(r, "volume").empty() ? "" : w.volume + bib_field(r, "volume"));
        u.add(bib_field(r, "series"));
        u.add(comma_joined({where_who, shown_date}));
    } else if (t == "manual") {
        u.add(edition);
        u.add(bib_field(r, "note"));
        u.add(bib_field(r, "organization"));
        u.add(comma_joined({where_who, shown_date}));
    } else {
        // misc, online, booklet and any other type
        u.add(bib_field(r, "howpublished"));
        u.add(bib_field(r, "note"));
        u.add(comma_joined({bib_field(r, "organization"), where_who, shown_date}));
    }
    if (t != "unpublished" && t != "manual" && t != "misc" && t != "online" && t != "booklet") u.add(bib_field(r, "note"));
    if (const std::string doi = bib_field(r, "doi"); !doi.empty()) u.add("\\doi{" + doi + "}");
    if (const std::string url = bib_field(r, "url"); !url.empty()) {
        std::string shown = "URL: \\url{" + url + "}";
        if (const std::string visited = bib_field(r, "urldate"); !visited.empty()) shown += " (" + std::string(w.url_seen) + " " + visited + ")";
        u.add(shown);
    }
    return u.finish();
}

// Fields are parted by more blanks than the names are, and a blank sorts before letters, so "Berg"
// comes before "Bergman" whatever follows. The von part stands last within a name and decides only
// between equal last and first names. Names cut off by name_list play no part.
std::string biblatex_sort_key(const BibRecord& r, bool year_first) {
    std::string names;
    std::string who = bib_field(r, "author");
    if (who.empty()) who = bib_field(r, "editor");
    for (const BibName& n : name_list(who).names) names += bib_purify(n.last + " " + n.first + " " + n.von) + "   ";
    const std::string title = bib_purify(bib_field(r, "title"));
    const std::string year = bib_purify(bib_field(r, "year"));
    // Without names the title stands first.
    std::string key = names.empty() ? title + "    " : names + "    ";
    key += year_first ? year + "    " + title : title + "    " + year;
    return bib_change_case(key, 'l');
}

// One name gives three letters, several give one each: Knuth 1984 becomes "Knu84", three authors
// Z, H and K of 2019 "ZHK19". A list cut to one name gives three letters and a plus, as in
// "Bee+05". Without any names only the year is left.
std::string biblatex_alpha_label(const BibRecord& r) {
    std::string who = bib_field(r, "author");
    if (who.empty()) who = bib_field(r, "editor");
    const NameList l = name_list(who);
    std::string label;
    // Purified first, so that accent commands and braces do not use up the letters that are
    // counted.
    if (l.names.size() == 1) label = bib_text_prefix(bib_purify(l.names[0].last), 3);
    else
        for (const BibName& n : l.names) label += bib_text_prefix(bib_purify(n.last), 1);
    if (l.more) label += "+";
    const std::string year = bib_purify(bib_field(r, "year"));
    // The last two characters of the year; one of two characters or fewer is used whole.
    return label + (year.size() > 2 ? year.substr(year.size() - 2) : year);
}

// Joins by the same rules as names_text but from the last names alone, without von, first or jr.
// The editor steps in when there is no author, and the result is empty when there is neither.
std::string biblatex_cite_names(const BibRecord& r, const BiblatexWords& w) {
    std::string who = bib_field(r, "author");
    if (who.empty()) who = bib_field(r, "editor");
    const NameList l = name_list(who);
    std::string out;
    for (std::size_t k = 0; k < l.names.size(); ++k) {
        const std::string& name = l.names[k].last;
        if (k == 0) out = name;
        else if (k + 1 < l.names.size() || l.more) out += ", " + name;
        else out += std::string(l.names.size() > 2 && w.serial_comma ? ", " : " ") + w.and_word + " " + name;
    }
    if (l.more && !out.empty()) out += std::string(l.names.size() > 1 && w.serial_comma ? ", " : " ") + w.and_others;
    return out;
}
