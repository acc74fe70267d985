#include "extended/bibliography/bib_text.h"

#include <optional>
#include <vector>

#include "input/ascii.h"

namespace {

bool is_utf8_follower(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The end of the brace group that opens at i (one past its "}"), or the
// text's end when it never closes.
std::size_t group_end(std::string_view s, std::size_t i) {
    int depth = 0;
    for (; i < s.size(); ++i) {
        if (s[i] == '{') ++depth;
        else if (s[i] == '}' && --depth == 0) return i + 1;
    }
    return s.size();
}

bool is_special(std::string_view s, std::size_t i) { return i + 1 < s.size() && s[i] == '{' && s[i + 1] == '\\'; }

// A word of a name part and what follows it there: ' ', '~', '-', or 0 for the last.
struct Word {
    std::string text;
    char sep = 0;
};

std::vector<Word> words_of(std::string_view part) {
    std::vector<Word> words;
    std::string now;
    char sep = 0;   // the separators since the last word: a hyphen wins, then a tie
    for (std::size_t i = 0; i < part.size();) {
        const char c = part[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '~' || c == '-') {
            if (!now.empty()) {
                words.push_back(Word{now, 0});
                now.clear();
                sep = 0;
            }
            sep = c == '-' ? '-' : c == '~' ? (sep == '-' ? '-' : '~') : (sep ? sep : ' ');
            if (!words.empty()) words.back().sep = sep;
            ++i;
        } else if (c == '{') {
            const std::size_t end = group_end(part, i);
            now.append(part.substr(i, end - i));
            i = end;
        } else {
            now += c;
            ++i;
        }
    }
    if (!now.empty()) words.push_back(Word{now, 0});
    if (!words.empty()) words.back().sep = 0;
    return words;
}

// A word's first letter: a special character whole ("{\'E}", "{\relax Ch}"),
// the first letter inside other braces ("{W}" of "{World Wide Web}"), a UTF-8
// letter whole.
std::string initial_of(std::string_view word) {
    if (word.empty()) return {};
    if (is_special(word, 0)) return std::string(word.substr(0, group_end(word, 0)));
    if (word[0] == '{') {
        std::size_t at = 1;
        while (at < word.size() && word[at] == '{') ++at;
        if (at >= word.size() || word[at] == '}') return {};
        std::size_t n = 1;
        while (at + n < word.size() && is_utf8_follower(word[at + n])) ++n;
        return std::string(at, '{') + std::string(word.substr(at, n)) + std::string(at, '}');
    }
    std::size_t n = 1;
    while (n < word.size() && is_utf8_follower(word[n])) ++n;
    return std::string(word.substr(0, n));
}

// Letters of text since from, as BibTeX counts them when it chooses a tie or a space.
std::size_t letters_since(std::string_view text, std::size_t from) {
    return from < text.size() ? bib_text_length(text.substr(from)) : 0;
}

std::string_view part_of(const BibName& n, char letter) {
    switch (letter) {
        case 'f': return n.first;
        case 'v': return n.von;
        case 'l': return n.last;
        case 'j': return n.jr;
        default: return {};
    }
}

// The command word of a special character's "\OE" and how it changes case.
std::string changed_command(std::string_view word, char how) {
    static const std::string_view lower[] = {"oe", "ae", "aa", "o", "l"};
    static const std::string_view upper[] = {"OE", "AE", "AA", "O", "L"};
    for (std::size_t k = 0; k < 5; ++k) {
        if (how == 'u' && word == lower[k]) return std::string(upper[k]);
        if (how != 'u' && word == upper[k]) return std::string(lower[k]);
    }
    return std::string(word);
}

char changed(char c, char how) {
    if (how == 'u') return ascii_upper(c);
    return ascii_lower(c);
}

// A special character's text with its case changed: command words as
// changed_command, other letters as the rest.
std::string changed_special(std::string_view group, char how) {
    std::string out;
    for (std::size_t i = 0; i < group.size();) {
        if (group[i] == '\\') {
            std::size_t end = i + 1;
            while (end < group.size() && is_ascii_letter(group[end])) ++end;
            if (end == i + 1 && end < group.size()) ++end;   // a control symbol: \'
            out += '\\';
            out += changed_command(group.substr(i + 1, end - i - 1), how);
            i = end;
            continue;
        }
        out += changed(group[i], how);
        ++i;
    }
    return out;
}

}  // namespace

std::size_t bib_text_length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) {
        if (is_special(s, i)) {
            ++n;
            i = group_end(s, i);
            continue;
        }
        const char c = s[i++];
        if (c == '{' || c == '}' || is_utf8_follower(c)) continue;
        ++n;
    }
    return n;
}

std::string bib_text_prefix(std::string_view s, std::size_t n) {
    std::string out;
    int depth = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size() && count < n;) {
        if (is_special(s, i) && depth == 0) {
            const std::size_t end = group_end(s, i);
            out.append(s.substr(i, end - i));
            ++count;
            i = end;
            continue;
        }
        const char c = s[i++];
        out += c;
        if (c == '{') ++depth;
        else if (c == '}') depth = depth > 0 ? depth - 1 : 0;
        else if (!is_utf8_follower(c)) {
            ++count;
            while (i < s.size() && is_utf8_follower(s[i])) out += s[i++];
        }
    }
    out.append(static_cast<std::size_t>(depth), '}');
    return out;
}

std::string bib_change_case(std::string_view s, char how) {
    std::string out;
    bool colon = false;   // a colon, then blanks only: the next letter keeps its case in 't'
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        const bool keep = how == 't' && (i == 0 || (colon && i > 0 && is_ascii_blank(s[i - 1])));
        if (c == '{') {
            const std::size_t end = group_end(s, i);
            if (is_special(s, i) && !keep) out += changed_special(s.substr(i, end - i), how);
            else out.append(s.substr(i, end - i));   // protected
            colon = false;
            i = end;
            continue;
        }
        out += keep ? c : changed(c, how);
        if (c == ':') colon = true;
        else if (!is_ascii_blank(c)) colon = false;
        ++i;
    }
    return out;
}

std::string bib_purify(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\\') {
            // A command word is no letter of the text, but \OE, \ss, \i ... are.
            std::size_t end = i + 1;
            while (end < s.size() && is_ascii_letter(s[end])) ++end;
            const std::string_view word = s.substr(i + 1, end - i - 1);
            static const std::string_view letters[] = {"OE", "oe", "AE", "ae", "AA", "aa", "O", "o", "L", "l", "ss", "i", "j"};
            for (std::string_view l : letters)
                if (word == l) out.append(word);
            i = (end == i + 1 ? end : end - 1);
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '~' || c == '-') out += ' ';
        else if (is_ascii_letter(c) || is_ascii_digit(c) || static_cast<unsigned char>(c) >= 0x80) out += c;
    }
    return out;
}

std::string bib_add_period(std::string s) {
    std::size_t k = s.size();
    while (k > 0 && s[k - 1] == '}') --k;
    if (k == 0) return s;
    const char last = s[k - 1];
    if (last != '.' && last != '?' && last != '!') s += '.';
    return s;
}

std::string format_bib_name(const BibName& name, std::string_view templ) {
    constexpr std::size_t kLongWord = 3;   // fewer letters than this are tied to what follows
    std::string out;
    for (std::size_t i = 0; i < templ.size();) {
        if (templ[i] != '{') {
            out += templ[i++];
            continue;
        }
        const std::size_t end = group_end(templ, i);
        const bool closed = templ[end - 1] == '}' && end - i >= 2;
        const std::string_view group = templ.substr(i + 1, end - i - 1 - (closed ? 1 : 0));
        i = end;
        // The group: text before, the part's letters, "{joiner}", text after.
        std::size_t at = 0;
        while (at < group.size() && std::string_view("fvlj").find(group[at]) == std::string_view::npos) ++at;
        if (at == group.size()) {
            out.append(group);
            continue;
        }
        const std::string_view before = group.substr(0, at);
        const char letter = group[at];
        const bool whole = at + 1 < group.size() && group[at + 1] == letter;
        std::size_t after = at + (whole ? 2 : 1);
        std::optional<std::string> joiner;
        if (after < group.size() && group[after] == '{') {
            const std::size_t close = group_end(group, after);
            const bool shut = group[close - 1] == '}' && close - after >= 2;
            joiner = std::string(group.substr(after + 1, close - after - 1 - (shut ? 1 : 0)));
            after = close;
        }
        const std::string_view post = after < group.size() ? group.substr(after) : std::string_view();
        const std::vector<Word> words = words_of(part_of(name, letter));
        if (words.empty()) continue;
        const std::size_t start = out.size();
        out.append(before);
        for (std::size_t k = 0; k < words.size(); ++k) {
            out += whole ? words[k].text : initial_of(words[k].text);
            if (k + 1 == words.size()) break;
            if (joiner) {
                out += *joiner;
                continue;
            }
            if (!whole) out += '.';
            const char sep = words[k].sep;
            if (sep == '-' || sep == '~') out += sep;
            else if (k + 2 == words.size() || letters_since(out, start) < kLongWord) out += '~';
            else out += ' ';
        }
        out.append(post);
        // A tie at the group's end ties only a short part.
        if (!post.empty() && post.back() == '~' && !(post.size() >= 2 && post[post.size() - 2] == '~') &&
            letters_since(std::string_view(out).substr(0, out.size() - 1), start) >= kLongWord)
            out.back() = ' ';
    }
    return out;
}
