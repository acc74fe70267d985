#include "extended/packages/mhchem.h"

#include "extended/engine/handler_args.h"
#include "extended/reading/source_scan.h"
#include "input/ascii.h"

namespace {

constexpr std::size_t kFormulaMax = 1 << 14;   // characters of one formula's LaTeX

// The arrows by their ASCII forms, the longest first.
struct Arrow {
    std::string_view ascii;
    std::string_view sign;
};
constexpr Arrow kArrows[] = {
    {"<=>>", "⇌"}, {"<<=>", "⇌"}, {"<=>", "⇌"}, {"<-->", "⇄"}, {"<->", "↔"}, {"->", "→"}, {"<-", "←"},
};

// The end of the braced group opening at s[at] (just past its close; the
// text's end when it never closes).
std::size_t group_end_at(std::string_view s, std::size_t at) {
    const std::size_t close = group_end(s, at + 1, '}');
    return close < s.size() ? close + 1 : s.size();
}

// A script's text: a braced group's inside, else a charge or a count ("2-",
// "3+", "14") or one character; moves at past it.
std::string_view script_text(std::string_view s, std::size_t& at) {
    if (at < s.size() && s[at] == '{') {
        const std::size_t end = group_end_at(s, at);
        const std::size_t inner_end = end > at + 1 && s[end - 1] == '}' ? end - 1 : end;
        const std::string_view inside = s.substr(at + 1, inner_end - at - 1);
        at = end;
        return inside;
    }
    const std::size_t start = at;
    while (at < s.size() && (is_ascii_digit(s[at]) || s[at] == '+' || s[at] == '-')) ++at;
    if (at == start && at < s.size()) ++at;
    return s.substr(start, at - start);
}

// A script's text with a charge's "-" as the minus sign.
std::string script_latex(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '-') out += "−";
        else out += c;
    }
    return out;
}

bool blank_or_end(std::string_view s, std::size_t at) {
    return at >= s.size() || s[at] == ' ' || s[at] == '\t' || s[at] == '\n' || s[at] == '~';
}

}  // namespace

std::string chemistry_latex(std::string_view s) {
    std::string out;
    bool species = false;   // the last thing written is part of a species: a count after it is its subscript
    for (std::size_t i = 0; i < s.size() && out.size() < kFormulaMax;) {
        const char c = s[i];
        bool arrow = false;
        for (const Arrow& a : kArrows) {
            if (s.compare(i, a.ascii.size(), a.ascii) != 0) continue;
            out += a.sign;
            i += a.ascii.size();
            // Text above and below an arrow ("->[heat]") is not set.
            for (int k = 0; k < 2 && i < s.size() && s[i] == '['; ++k) {
                const std::size_t close = s.find(']', i);
                i = close == std::string_view::npos ? s.size() : close + 1;
            }
            arrow = true;
            break;
        }
        if (arrow) {
            species = false;
            continue;
        }
        if (c == '$') {   // math as written
            const std::size_t close = s.find('$', i + 1);
            const std::size_t end = close == std::string_view::npos ? s.size() : close + 1;
            out.append(s.substr(i, end - i));
            i = end;
            species = false;
            continue;
        }
        if (c == '\\') {   // a command and its braced arguments as written
            std::size_t end = i + 1;
            while (end < s.size() && is_ascii_letter(s[end])) ++end;
            if (end == i + 1 && end < s.size()) ++end;
            while (end < s.size() && s[end] == '{') end = group_end_at(s, end);
            out.append(s.substr(i, end - i));
            i = end;
            species = false;
            continue;
        }
        if (c == '{') {   // a group: text as written
            const std::size_t end = group_end_at(s, i);
            out.append(s.substr(i, end - i));
            i = end;
            species = true;
            continue;
        }
        if (c == '^' || c == '_') {
            ++i;
            // " ^ " alone is a gas escaping, " v " a precipitate.
            if (c == '^' && (i == 1 || s[i - 2] == ' ') && blank_or_end(s, i)) {
                out += "↑";
                continue;
            }
            const std::string_view text = script_text(s, i);
            out += c == '^' ? "\\textsuperscript{" : "\\textsubscript{";
            out += script_latex(text);
            out += '}';
            continue;
        }
        if (c == 'v' && (i == 0 || s[i - 1] == ' ') && blank_or_end(s, i + 1) && i > 0) {
            out += "↓";
            ++i;
            continue;
        }
        if (is_ascii_digit(c)) {
            std::size_t end = i;
            while (end < s.size() && is_ascii_digit(s[end])) ++end;
            if (species) {
                out += "\\textsubscript{";
                out.append(s.substr(i, end - i));
                out += '}';
            } else {
                out.append(s.substr(i, end - i));   // a count of molecules
            }
            i = end;
            continue;
        }
        if ((c == '+' || c == '-') && species && (blank_or_end(s, i + 1) || s[i + 1] == ')' || s[i + 1] == ']')) {
            out += "\\textsuperscript{";   // a charge: Na+, Cl-
            out += c == '-' ? "−" : "+";
            out += '}';
            ++i;
            continue;
        }
        if ((c == '.' || c == '*') && species && i + 1 < s.size() && (is_ascii_letter(s[i + 1]) || is_ascii_digit(s[i + 1]) || s[i + 1] == '(')) {
            out += "·";   // an adduct: CuSO4.5H2O
            species = false;
            ++i;
            continue;
        }
        out += c;
        species = is_ascii_letter(c) || c == ')' || c == ']';
        ++i;
    }
    return out;
}

void h_mhchem(Translator& t, const Command& c) {
    std::string ignored;
    while (optional(t, ignored)) {
    }
    const std::string src = argument(t, kArgMax);
    t.tok.stream().push_expansion(c.name == "pu" ? src : chemistry_latex(src));
}
