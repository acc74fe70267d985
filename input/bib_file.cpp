/*
 * Reads BibTeX databases into records and splits name fields into their parts. parse_bib runs a
 * BibReader whose helpers all move one shared position, i_, forward through the text; the macro
 * map belongs to the caller, so definitions from one database serve the next. inherit_crossrefs
 * works on the finished list, since a parent may stand after the entry that names it. parse_names
 * splits a field at "and" and one_name sorts the words of each name by commas and letter case.
 */
#include "input/bib_file.h"
#include "input/ascii.h"

#include <cctype>

namespace {

// The limit also ends a ring that does not lead back to the starting record: A names B, while B
// and C name each other.
constexpr int kCrossrefDepth = 4;   // crossrefs followed in a chain

// tolower is undefined for negative values other than EOF, and a plain char above 127 may be
// negative, hence the cast.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lower(c);
    return out;
}


// A reader over one database text.
class BibReader {
public:
    // Keeps a view and a reference, so the text and the map must outlive the reader.
    BibReader(std::string_view text, std::map<std::string, std::string>& macros) : s_(text), macros_(macros) {}

    // Looks for the next "@" and reads on from there; text between entries is passed over. The
    // position never goes back, so the loop ends at the last "@" or at the entry limit.
    std::vector<BibRecord> all() {
        std::vector<BibRecord> out;
        while (out.size() < kBibEntriesMax) {
            const std::size_t at = s_.find('@', i_);
            if (at == std::string_view::npos) break;
            i_ = at + 1;
            std::string type = lowered(identifier());
            skip_space();
            // An "@" without a word and an opening bracket after it, as in running text, starts no
            // entry; the search goes on from where the reading stopped.
            if (type.empty() || i_ >= s_.size() || (s_[i_] != '{' && s_[i_] != '(')) continue;
            const char close = s_[i_] == '{' ? '}' : ')';
            ++i_;
            if (type == "comment") {
                skip_group(close);
                continue;
            }
            if (type == "preamble") {
                // The value is read and dropped first so that a closing character inside its
                // quotes, as in ("a)"), does not end the group early.
                value();
                skip_group(close);
                continue;
            }
            if (type == "string") {
                skip_space();
                const std::string name = lowered(identifier());
                skip_space();
                if (i_ < s_.size() && s_[i_] == '=') {
                    ++i_;
                    // The right side is evaluated first in C++17, so a = a # "x" still reads the
                    // old a. A later definition of a name replaces the earlier one.
                    macros_[name] = value();
                }
                skip_group(close);
                continue;
            }
            BibRecord r;
            r.type = type;
            skip_space();
            // The key runs to a comma, the closing character or a blank, and keeps its case.
            const std::size_t key_from = i_;
            while (i_ < s_.size() && s_[i_] != ',' && s_[i_] != close && !is_ascii_blank(s_[i_])) ++i_;
            r.key = std::string(s_.substr(key_from, i_ - key_from));
            for (;;) {
                skip_space();
                if (i_ >= s_.size()) break;
                // Commas are skipped wherever a field may start, so a trailing or doubled one
                // makes no empty field.
                if (s_[i_] == ',') {
                    ++i_;
                    continue;
                }
                if (s_[i_] == close) {
                    ++i_;
                    break;
                }
                const std::string field = lowered(identifier());
                skip_space();
                // A word without "=" ends the entry; the record still keeps the fields read before
                // it.
                if (field.empty() || i_ >= s_.size() || s_[i_] != '=') {
                    // Broken: on to the next entry.
                    skip_group(close);
                    break;
                }
                ++i_;
                std::string v = value();
                // The first of two fields with the same name wins. The value is read in either
                // case, because the position has to move past it.
                if (!r.fields.count(field)) r.fields[field] = std::move(v);
            }
            // A record without a key is dropped, as nothing could cite it.
            if (!r.key.empty()) out.push_back(std::move(r));
        }
        return out;
    }

private:
    std::string_view s_;
    std::size_t i_ = 0;
    std::map<std::string, std::string>& macros_;

    void skip_space() {
        while (i_ < s_.size()) {
            if (is_ascii_blank(s_[i_])) ++i_;
            else if (s_[i_] == '%') {   // a comment to the line's end
                while (i_ < s_.size() && s_[i_] != '\n') ++i_;
            } else break;
        }
    }
    // May return an empty string without moving i_, when a delimiter or a blank stands here;
    // callers have to test for that or they would not advance.
    std::string identifier() {
        const std::size_t from = i_;
        while (i_ < s_.size() && !is_ascii_blank(s_[i_]) && std::string_view("{}(),=#\"%").find(s_[i_]) == std::string_view::npos)
            ++i_;
        return std::string(s_.substr(from, i_ - from));
    }
    // Past the end of the group: braces nest.
    void skip_group(char close) {
        // Starts inside the group, so the opening bracket is not counted. For "a{b}c} x" the first
        // "}" brings depth back to 0 and the second ends the group, with i_ left on the blank.
        // With ")" as the closing character, one inside braces does not count. An unclosed group
        // runs to the end of the text.
        int depth = 0;
        for (; i_ < s_.size(); ++i_) {
            const char c = s_[i_];
            if (c == '{') ++depth;
            else if (c == '}' && depth > 0) --depth;
            else if (c == close && depth == 0) {
                ++i_;
                return;
            }
        }
    }
    // One value: parts joined by "#".
    std::string value() {
        // Collects the parts in out and then evens out the blanks. {10 } # jan, with jan standing
        // for January, gives "10 January".
        std::string out;
        for (int parts = 0; parts < 1000; ++parts) {
            skip_space();
            if (i_ >= s_.size()) break;
            const char c = s_[i_];
            if (c == '{') {
                // The opening brace is counted in the loop's first step but left out of the text,
                // so inner braces survive: {a{b}c} gives a{b}c. Without a closing brace the value
                // takes the rest of the text.
                int depth = 0;
                const std::size_t from = i_ + 1;
                for (; i_ < s_.size(); ++i_) {
                    if (s_[i_] == '{') ++depth;
                    else if (s_[i_] == '}' && --depth == 0) break;
                }
                out += s_.substr(from, (i_ < s_.size() ? i_ : s_.size()) - from);
                if (i_ < s_.size()) ++i_;
            } else if (c == '"') {
                // A quote inside braces belongs to the value: "a {"}b" ends at the last quote, not
                // at the one in the middle.
                int depth = 0;
                const std::size_t from = ++i_;
                for (; i_ < s_.size(); ++i_) {
                    if (s_[i_] == '{') ++depth;
                    else if (s_[i_] == '}') --depth;
                    else if (s_[i_] == '"' && depth <= 0) break;
                }
                out += s_.substr(from, (i_ < s_.size() ? i_ : s_.size()) - from);
                if (i_ < s_.size()) ++i_;
            } else if (std::isdigit(static_cast<unsigned char>(c))) {
                const std::size_t from = i_;
                while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
                out += s_.substr(from, i_ - from);
            } else {
                const std::string name = lowered(identifier());
                // Nothing that can begin a value stands here, such as a comma or a closing brace;
                // it is left for the caller. An undefined macro, in contrast, is read and adds
                // nothing.
                if (name.empty()) break;
                if (const auto it = macros_.find(name); it != macros_.end()) out += it->second;
            }
            // Cut after each part, because macros that join themselves, a = a # a, would otherwise
            // double in length with each definition.
            if (out.size() > kBibValueMax) out.resize(kBibValueMax);
            skip_space();
            if (i_ < s_.size() && s_[i_] == '#') {
                ++i_;
                continue;
            }
            break;
        }
        // Blanks and line ends run together, as BibTeX writes them.
        std::string flat;
        for (char ch : out) {
            if (is_ascii_blank(ch)) {
                // A blank is written only after other text, so leading ones vanish and a run
                // becomes one; at most one is left at the end for the loop below.
                if (!flat.empty() && flat.back() != ' ') flat += ' ';
            } else {
                flat += ch;
            }
        }
        while (!flat.empty() && flat.back() == ' ') flat.pop_back();
        return flat;
    }
};

// Splits at the word "and" outside braces (any case, blanks around it).
std::vector<std::string> split_and(std::string_view s) {
    std::vector<std::string> out;
    int depth = 0;
    std::size_t from = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '{') ++depth;
        else if (s[i] == '}') --depth;
        else if (depth == 0 && is_ascii_blank(s[i]) && i + 4 < s.size() && lower(s[i + 1]) == 'a' && lower(s[i + 2]) == 'n' &&
                 lower(s[i + 3]) == 'd' && is_ascii_blank(s[i + 4])) {
            out.emplace_back(s.substr(from, i - from));
            // Goes on after the blank that follows the word. In "A and B" the match is at 1, the
            // first piece is "A" and the next starts at 6. Requiring a blank on both sides keeps
            // "Anderson" whole.
            from = i + 5;
            i += 4;
        }
    }
    out.emplace_back(s.substr(from));
    return out;
}

// Words or commas of a name outside braces.
std::vector<std::string> split_outside(std::string_view s, char sep) {
    std::vector<std::string> out;
    int depth = 0;
    std::string cur;
    for (char c : s) {
        if (c == '{') ++depth;
        if (c == '}') --depth;
        if (depth == 0 && (c == sep || (sep == ' ' && is_ascii_blank(c)))) {
            // Empty pieces count between commas, where position decides the meaning:
            // "King,,Martin" gives three. Between blanks they are dropped, so a run of blanks
            // separates only once. Splitting at commas therefore gives at least one piece, even
            // for empty text.
            if (sep != ' ' || !cur.empty()) out.push_back(cur);
            cur.clear();
            continue;
        }
        cur += c;
    }
    if (sep != ' ' || !cur.empty()) out.push_back(cur);
    return out;
}

std::string trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && is_ascii_blank(s[a])) ++a;
    while (b > a && is_ascii_blank(s[b - 1])) --b;
    return std::string(s.substr(a, b - a));
}

// A von part starts with a lower-case letter (first letter outside braces,
// or a braced accent command's letter).
bool is_von(std::string_view word) {
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (c == '{') {
            // {\v{s}}: look at the command's letter; any other group counts as upper case.
            if (i + 1 < word.size() && word[i + 1] == '\\') {
                // For {\v{s}} j passes the command name "v" and the brace and stops at "s", so the
                // word counts as lower case.
                std::size_t j = i + 2;
                while (j < word.size() && std::isalpha(static_cast<unsigned char>(word[j]))) ++j;
                while (j < word.size() && (word[j] == '{' || is_ascii_blank(word[j]))) ++j;
                return j < word.size() && std::islower(static_cast<unsigned char>(word[j]));
            }
            return false;
        }
        // Characters that are not letters are passed over until the first letter decides: "'t" is
        // lower case.
        if (std::isalpha(static_cast<unsigned char>(c))) return std::islower(static_cast<unsigned char>(c));
    }
    return false;
}

// Joins the words from from up to, but not including, to with single blanks; an empty range gives
// an empty string.
std::string joined(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t k = from; k < to && k < words.size(); ++k) out += (out.empty() ? "" : " ") + words[k];
    return out;
}

BibName one_name(std::string_view text) {
    BibName n;
    const std::vector<std::string> commas = split_outside(text, ',');
    if (commas.size() == 1) {
        // First von Last: von starts at the first lower-case word before the last.
        const std::vector<std::string> w = split_outside(trim(commas[0]), ' ');
        if (w.empty()) return n;
        // Both bounds start at the last word, which is not tested for case, so a name with words
        // in it gets a last name: "Ludwig van" has the last name "van".
        std::size_t von_from = w.size() - 1, von_to = w.size() - 1;
        for (std::size_t k = 0; k + 1 < w.size(); ++k)
            if (is_von(w[k])) {
                von_from = k;
                break;
            }
        if (von_from < w.size() - 1) {
            von_to = von_from;
            // The von part reaches to the last lower-case word before the end, with any
            // capitalised word in between. "Ludwig van der Berg" gives von_from 1 and von_to 3:
            // first "Ludwig", von "van der", last "Berg".
            for (std::size_t k = von_from; k + 1 < w.size(); ++k)
                if (is_von(w[k])) von_to = k + 1;
        }
        n.first = joined(w, 0, von_from);
        n.von = joined(w, von_from, von_to);
        n.last = joined(w, von_to, w.size());
        return n;
    }
    // von Last, [Jr,] First
    const std::vector<std::string> w = split_outside(trim(commas[0]), ' ');
    // Before the comma there is no first name, so the von part starts at word 0: "de la Cruz,
    // Maria" gives von "de la" and last "Cruz". Without a lower-case word all of it is the last
    // name.
    std::size_t last_from = 0;
    for (std::size_t k = 0; k + 1 < w.size(); ++k)
        if (is_von(w[k])) last_from = k + 1;
    n.von = joined(w, 0, last_from);
    n.last = joined(w, last_from, w.size());
    if (commas.size() == 2) {
        n.first = trim(commas[1]);
    } else {
        // Two commas put the suffix in the middle, as in "King, Jr, Martin".
        n.jr = trim(commas[1]);
        n.first = trim(commas[2]);
    }
    return n;
}

}  // namespace

// The records hold their own strings, so text need not outlive the call.
std::vector<BibRecord> parse_bib(std::string_view text, std::map<std::string, std::string>& macros) {
    BibReader r(text, macros);
    return r.all();
}

std::map<std::string, std::string> bib_month_macros(bool shortened) {
    static const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    static const char* const short_names[] = {"Jan.", "Feb.",  "Mar.", "Apr.", "May",  "June",
                                              "July", "Aug.", "Sept.", "Oct.", "Nov.", "Dec."};
    std::map<std::string, std::string> m;
    // The macro name is the first three letters of the full month in lower case, also for the
    // short forms: "sep" gives "Sept.".
    for (std::size_t k = 0; k < 12; ++k) m[lowered(std::string_view(names[k]).substr(0, 3))] = shortened ? short_names[k] : names[k];
    return m;
}

void inherit_crossrefs(std::vector<BibRecord>& records) {
    std::map<std::string, std::size_t> at;
    // Keys are compared without regard to case, and emplace keeps the first of several records
    // with the same key.
    for (std::size_t k = 0; k < records.size(); ++k) at.emplace(lowered(records[k].key), k);
    for (BibRecord& r : records) {
        std::string parent = r.fields.count("crossref") ? r.fields["crossref"] : std::string();
        for (int depth = 0; depth < kCrossrefDepth && !parent.empty(); ++depth) {
            const auto it = at.find(lowered(parent));
            // Stops at an unknown parent and at the record itself; without the second test the
            // loop below would add to the map it walks through.
            if (it == at.end() || &records[it->second] == &r) break;
            const BibRecord& p = records[it->second];
            for (const auto& [name, value] : p.fields) {
                if (name == "crossref") continue;
                // emplace leaves an existing field alone, so the record's own fields win, then
                // those of the nearest parent. The map runs in name order, so a parent's own
                // booktitle is offered before its title is offered as one.
                r.fields.emplace(name, value);
                // A book's title is the part's book title.
                if (name == "title") r.fields.emplace("booktitle", value);
            }
            // The crossref field is not inherited, so the next step takes the link from the
            // parent, not from r.
            parent = p.fields.count("crossref") ? p.fields.at("crossref") : std::string();
        }
    }
}

std::string bib_field(const BibRecord& r, const char* name) {
    const auto it = r.fields.find(name);
    return it == r.fields.end() ? std::string() : it->second;
}

std::vector<BibName> parse_names(std::string_view field) {
    std::vector<BibName> out;
    for (const std::string& part : split_and(field)) {
        const std::string t = trim(part);
        // Empty pieces, as from an empty field, give no name.
        if (t.empty()) continue;
        if (t == "others") {
            BibName n;
            n.last = "others";
            out.push_back(n);
            continue;
        }
        out.push_back(one_name(t));
        if (out.size() >= 1000) break;
    }
    return out;
}

// Drops braces one by one unless they belong to a command's argument. For {T}he {\v{S}}uma the
// outer pairs go, while \v copies its own group whole.
std::string without_protecting_braces(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\\') {
            // A command keeps its argument braces: \v{S}, \emph{x}.
            out += c;
            // The character after the backslash is copied unseen, so \{ and \} keep their braces.
            if (i + 1 < value.size()) out += value[++i];
            while (i + 1 < value.size() && std::isalpha(static_cast<unsigned char>(value[i]))) {
                if (!std::isalpha(static_cast<unsigned char>(value[i + 1]))) break;
                out += value[++i];
            }
            // Only a group that follows the command directly is copied, with its nested braces;
            // later groups lose theirs.
            if (i + 1 < value.size() && value[i + 1] == '{') {
                int depth = 0;
                for (++i; i < value.size(); ++i) {
                    out += value[i];
                    if (value[i] == '{') ++depth;
                    else if (value[i] == '}' && --depth == 0) break;
                }
            }
            continue;
        }
        if (c == '{' || c == '}') continue;
        out += c;
    }
    return out;
}
