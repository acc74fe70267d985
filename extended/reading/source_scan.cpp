/*
 * Moves through LaTeX source held in a string_view, by position. Functions that take at by
 * reference advance it past what they read, and the text they return is a view into s, valid only
 * as long as the source is. The group and math readers step with skip_token, so an escaped brace
 * or one in a comment is not taken for a delimiter.
 */
#include "extended/reading/source_scan.h"

void skip_space(std::string_view s, std::size_t& at) {
    while (at < s.size()) {
        if (is_source_blank(s[at])) {
            ++at;
        } else if (s[at] == '%') {
            while (at < s.size() && s[at] != '\n') ++at;
        } else {
            return;
        }
    }
}

std::string_view command_at(std::string_view s, std::size_t at, bool at_letter) {
    if (at >= s.size() || s[at] != '\\' || at + 1 >= s.size()) return {};
    std::size_t end = at + 1;
    // A command that isn't made of letters is one character long: "\%" gives "%".
    if (!is_command_letter(s[end], at_letter)) return s.substr(at + 1, 1);
    while (end < s.size() && is_command_letter(s[end], at_letter)) ++end;
    return s.substr(at + 1, end - at - 1);
}

// Moves at least one character unless at is at the end, which is what lets the loops built on it
// finish. A comment is skipped up to its newline, not past it.
void skip_token(std::string_view s, std::size_t& at, bool at_letter) {
    if (at >= s.size()) return;
    if (s[at] == '%') {
        while (at < s.size() && s[at] != '\n') ++at;
        return;
    }
    if (s[at] == '\\') {
        const std::string_view name = command_at(s, at, at_letter);
        at += 1 + (name.empty() ? 0 : name.size());
        return;
    }
    ++at;
}

// Braces shield what is in them: from 0 in "a{]}b]c" with close ']', the first ']' is at depth 1
// and the result is 5. A '}' at depth 0 ends the search whatever close is.
std::size_t group_end(std::string_view s, std::size_t pos, char close) {
    int depth = 0;   // braces open inside
    for (std::size_t i = pos; i < s.size();) {
        const char c = s[i];
        if (c == '\\' || c == '%') {
            skip_token(s, i);
            continue;
        }
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (depth == 0) return i;
            --depth;
        } else if (c == close && depth == 0) {
            return i;
        }
        ++i;
    }
    return s.size();
}

// On false at stays where it was, so the caller can treat the "$" as plain text.
bool skip_math(std::string_view s, std::size_t& at) {
    if (at >= s.size()) return false;
    std::string_view close;
    std::size_t i = at;
    if (s[at] == '$') {
        close = s.compare(at, 2, "$$") == 0 ? "$$" : "$";
        i += close.size();
    } else {
        const std::string_view name = command_at(s, at);
        if (name != "(" && name != "[") return false;
        close = name == "(" ? "\\)" : "\\]";
        i += 2;
    }
    while (i < s.size()) {
        // Tested before skip_token, which would step over "\)" as an ordinary command.
        if (s.compare(i, close.size(), close) == 0) {
            at = i + close.size();
            return true;
        }
        if (close[0] == '$' && s[i] == '$') return false;  // "$$" closed by a lone "$"
        skip_token(s, i);
    }
    return false;
}

namespace {

// What stands between an opening "{" or "[" at at (blanks before it
// skipped) and the close that ends it; nullopt when the opening is not
// there. An unclosed one runs to the end; a "[" that the group around
// closes, to that "}".
std::optional<std::string_view> read_delimited(std::string_view s, std::size_t& at, char open, char close) {
    std::size_t i = at;
    skip_space(s, i);
    if (i >= s.size() || s[i] != open) return std::nullopt;
    const std::size_t start = i + 1;
    const std::size_t end = group_end(s, start, close);
    // Only the expected close is consumed. In "[a}" the "}" is left for the group around it.
    at = end < s.size() && s[end] == close ? end + 1 : end;
    return s.substr(start, end - start);
}

}  // namespace

std::optional<std::string_view> read_group(std::string_view s, std::size_t& at) {
    return read_delimited(s, at, '{', '}');
}

// An empty "[]" gives an empty view, a missing one nullopt, so callers can tell them apart.
std::optional<std::string_view> read_optional(std::string_view s, std::size_t& at) {
    return read_delimited(s, at, '[', ']');
}

// Without braces the argument is a single token, as in TeX: "12" gives "1", and " \alpha x" gives
// "\alpha" with its backslash. At the end of the text it is empty.
std::string_view read_argument(std::string_view s, std::size_t& at) {
    if (const std::optional<std::string_view> group = read_group(s, at)) return *group;
    skip_space(s, at);
    const std::size_t start = at;
    skip_token(s, at);
    return s.substr(start, at - start);
}
