/*
 * Reads the .bbl that biblatex loads and turns each \entry into a record like those of the .bib
 * reader. The main loop cuts out the text up to \endentry and walks through its commands,
 * rewriting names, lists, months and page ranges in .bib notation so that the same later steps can
 * use them. Nearly all reading goes through group, which moves a position past one brace group;
 * the order of those calls has to follow the order of the arguments.
 */
#include "input/biblatex_bbl.h"

#include <algorithm>
#include <cstdlib>

#include "input/ascii.h"

namespace {

// The brace group that opens at at (past the blanks before it): its inside,
// and at moved past it; empty and at unchanged when none opens there.
std::string_view group(std::string_view s, std::size_t& at) {
    // Works on a copy, so at changes only when a group opens. An empty group also returns empty
    // text, and callers that loop over groups can tell the two apart only by whether at has moved.
    std::size_t i = at;
    while (i < s.size() && (is_ascii_blank(s[i]) || s[i] == '%')) {
        if (s[i] == '%') {
            while (i < s.size() && s[i] != '\n') ++i;
        } else {
            ++i;
        }
    }
    if (i >= s.size() || s[i] != '{') return {};
    int depth = 0;
    const std::size_t open = i;
    for (; i < s.size(); ++i) {
        // The character after a backslash is skipped, so \{ and \} do not count as braces.
        if (s[i] == '\\') {
            ++i;
            continue;
        }
        if (s[i] == '{') ++depth;
        else if (s[i] == '}' && --depth == 0) {
            at = i + 1;
            return s.substr(open + 1, i - open - 1);
        }
    }
    // An unclosed group takes the rest of the text, and at goes to the end, so a loop over groups
    // still stops.
    at = s.size();
    return s.substr(open + 1);
}

bool word_at(std::string_view s, std::size_t at, std::string_view word) {
    // A letter after the word means a longer command, such as \entryset.
    if (s.compare(at, word.size(), word) != 0) return false;
    const std::size_t end = at + word.size();
    return end >= s.size() || !is_ascii_letter(s[end]);
}

std::string bounded(std::string_view v) { return std::string(v.substr(0, kBibValueMax)); }

// "given={Donald\bibnamedelima E.}" inside one name: the value of key.
std::string name_part(std::string_view name, std::string_view key) {
    for (std::size_t at = 0; (at = name.find(key, at)) != std::string_view::npos; at += key.size()) {
        // The key counts only at the start of a part and directly before "=". A search for "given"
        // thus passes over "giveni=", which holds the initials.
        const bool starts = at == 0 || name[at - 1] == ',' || name[at - 1] == '{' || is_ascii_blank(name[at - 1]);
        const std::size_t eq = at + key.size();
        if (!starts || eq >= name.size() || name[eq] != '=') continue;
        std::size_t p = eq + 1;
        const std::string_view v = group(name, p);
        std::string out;
        // biblatex's name delimiters are blanks here.
        for (std::size_t i = 0; i < v.size(); ++i) {
            // \bibnamedelima ... \bibnamedelimi: the blanks between a name's words.
            if (v.compare(i, 13, "\\bibnamedelim") == 0 && i + 13 < v.size() && is_ascii_letter(v[i + 13])) {
                out += ' ';
                // Lands on the letter that ends the command, and the loop's own step passes it.
                // The blanks after the command are skipped, since the one just written stands for
                // them: Donald\bibnamedelima E. becomes "Donald E.".
                i += 13;
                while (i + 1 < v.size() && v[i + 1] == ' ') ++i;
                continue;
            }
            // Initials: "J\bibinitperiod\bibinitdelim P\bibinitperiod".
            if (v.compare(i, 14, "\\bibinitperiod") == 0) {
                out += '.';
                // One less than the command's 14 characters, because the loop adds the last step.
                // J\bibinitperiod\bibinitdelim P\bibinitperiod becomes "J. P.".
                i += 13;
                while (i + 1 < v.size() && v[i + 1] == ' ') ++i;
                continue;
            }
            if (v.compare(i, 13, "\\bibinitdelim") == 0) {
                out += ' ';
                i += 12;
                while (i + 1 < v.size() && v[i + 1] == ' ') ++i;
                continue;
            }
            out += v[i];
        }
        return out;
    }
    return {};
}

// The names of a \name's list, each as "von Last, Jr, First" for the .bib reader.
std::string names_of(std::string_view list, bool more) {
    std::string out;
    std::size_t at = 0;
    for (int k = 0; k < 1000; ++k) {
        const std::size_t before = at;
        const std::string_view outer = group(list, at);
        // No further group opens, so the list is done.
        if (at == before) break;
        // {{hash=...}{family={..},given={..}}}: the second group holds the parts.
        std::size_t p = 0;
        // Read only to move p past the first group.
        group(outer, p);
        const std::string_view parts = group(outer, p);
        const std::string family = name_part(parts, "family"), given = name_part(parts, "given");
        const std::string prefix = name_part(parts, "prefix"), suffix = name_part(parts, "suffix");
        if (family.empty() && given.empty()) continue;
        // The prefix goes in front of the family name, where the .bib reader looks for a von part.
        // Without a family name the given name takes its place.
        std::string name = (prefix.empty() ? "" : prefix + " ") + (family.empty() ? given : family);
        if (!suffix.empty()) name += ", " + suffix;
        if (!family.empty() && !given.empty()) name += (suffix.empty() ? ", " : ", ") + given;
        // The suffix needs two commas to be read as one: "King, Jr" alone would make "Jr" the
        // first name, so an empty first name is added after it.
        if (!suffix.empty() && given.empty()) name += ", ";
        out += (out.empty() ? "" : " and ") + name;
    }
    if (more && !out.empty()) out += " and others";
    return out;
}

std::string month_name(std::string_view number) {
    static const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    // Three characters are enough for a month number and keep atoi's input short. "9" gives
    // "September"; text that is no number from 1 to 12 is returned as it came.
    const int m = std::atoi(std::string(number.substr(0, 3)).c_str());
    return m >= 1 && m <= 12 ? names[m - 1] : std::string(number);
}

// Page ranges as the .bib writes them: "45--67".
std::string pages_of(std::string_view v) {
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v.compare(i, 13, "\\bibrangedash") == 0) {
            out += "--";
            // With the loop's own step this passes the 13 characters of the command:
            // 45\bibrangedash 67 becomes "45--67".
            i += 12;
            while (i + 1 < v.size() && v[i + 1] == ' ') ++i;
            continue;
        }
        out += v[i];
    }
    return out;
}

}  // namespace

std::vector<BiblatexRecord> parse_biblatex_bbl(std::string_view text) {
    std::vector<BiblatexRecord> out;
    for (std::size_t at = text.find("\\entry"); at != std::string_view::npos && out.size() < kBibEntriesMax;
         at = text.find("\\entry", at)) {
        if (!word_at(text, at, "\\entry")) {
            at += 6;
            continue;
        }
        std::size_t p = at + 6;
        const std::string key(trim_blanks(group(text, p)));
        const std::string type(trim_blanks(group(text, p)));
        group(text, p);   // options
        // Searched from behind the three groups; an entry without \endentry runs to the end of the
        // text.
        std::size_t end = text.find("\\endentry", p);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view body = text.substr(p, end - p);
        // Set before the test below, so a skipped entry also moves the search forward.
        at = end;
        if (key.empty() || type.empty()) continue;
        BiblatexRecord r;
        r.record.key = key;
        r.record.type = type;
        auto& f = r.record.fields;
        for (std::size_t i = 0; i < body.size(); ++i) {
            if (body[i] != '\\') continue;
            std::size_t q = i + 1;
            while (q < body.size() && is_ascii_letter(body[q])) ++q;
            const std::string_view command = body.substr(i + 1, q - i - 1);
            if (command == "field") {
                const std::string name(trim_blanks(group(body, q)));
                const std::string_view value = group(body, q);
                // labelalpha sets the label and extraalpha adds a letter to it, so labelalpha has
                // to come first in the entry. The number counts from 1: 2 gives "b", and clamp
                // holds other values between "a" and "z".
                if (name == "labelalpha") r.label_alpha = bounded(value);
                else if (name == "extraalpha") r.label_alpha += static_cast<char>('a' + std::clamp(std::atoi(std::string(value).c_str()) - 1, 0, 25));
                else if (name == "extradate") r.extra_year = std::string(1, static_cast<char>('a' + std::clamp(std::atoi(std::string(value).c_str()) - 1, 0, 25)));
                else if (name == "month") f[name] = month_name(value);
                else if (name == "pages") f[name] = pages_of(value);
                else if (!name.empty()) f[name] = bounded(value);
            } else if (command == "list") {
                const std::string name(trim_blanks(group(body, q)));
                group(body, q);   // the count
                const std::string_view items = group(body, q);
                std::string joined;
                std::size_t k = 0;
                for (int n = 0; n < 1000; ++n) {
                    const std::size_t before = k;
                    const std::string_view item = group(items, k);
                    if (k == before) break;
                    // Items are joined with "and", the separator of .bib lists.
                    joined += (joined.empty() ? "" : " and ") + std::string(item);
                }
                if (!name.empty()) f[name] = bounded(joined);
            } else if (command == "name") {
                const std::string name(trim_blanks(group(body, q)));
                group(body, q);   // the count
                group(body, q);   // options
                const std::string_view list = group(body, q);
                // The mark for a shortened name list is a command of its own, \true{moreauthor}
                // for author, so the whole entry is searched for it.
                const bool more = body.find("\\true{more" + name + "}") != std::string_view::npos;
                if (!name.empty()) f[name] = bounded(names_of(list, more));
            } else if (command == "verb") {
                // \verb{doi}\n\verb 10.1000/x\n\endverb
                const std::string name(trim_blanks(group(body, q)));
                // The blank in the search text tells the line with the value from the \verb{...}
                // that names the field. The value ends at \endverb; a \verb line found only after
                // that belongs to another field.
                const std::size_t line = body.find("\\verb ", q);
                const std::size_t stop = body.find("\\endverb", q);
                if (line == std::string_view::npos || stop == std::string_view::npos || line > stop) continue;
                std::string value(trim_blanks(body.substr(line + 6, stop - line - 6)));
                if (!name.empty()) f[name] = bounded(value);
                q = stop;
            }
            // Continues behind the arguments just read, so commands inside a value are not taken
            // for fields; the loop's step makes up for the 1. After a command without a branch
            // only its name is passed.
            i = q > i ? q - 1 : i;
        }
        out.push_back(std::move(r));
    }
    return out;
}
