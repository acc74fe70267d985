/*
 * Walks LaTeX source token by token without expanding anything, so that callers can find groups,
 * arguments and formulas. The group and math readers step with skip_token, which passes escaped
 * characters and comments whole, so a brace or dollar inside one closes nothing. The views
 * returned point into the caller's text and must not outlive it.
 */
#include "extended/tables/latex_scan.h"
#include "input/ascii.h"

namespace {

// "@" counts as a letter, as it does inside LaTeX packages, so \foo@bar is read as one command.
bool is_letter(char c) { return is_ascii_letter(c) || c == '@'; }


}  // namespace

void skip_space(std::string_view s, std::size_t& at) {
    while (at < s.size()) {
        if (is_ascii_blank(s[at])) {
            ++at;
        } else if (s[at] == '%') {
            while (at < s.size() && s[at] != '\n') ++at;
        } else {
            return;
        }
    }
}

std::string_view command_at(std::string_view s, std::size_t at) {
    if (at >= s.size() || s[at] != '\\' || at + 1 >= s.size()) return {};
    std::size_t end = at + 1;
    if (!is_letter(s[end])) return s.substr(at + 1, 1);
    while (end < s.size() && is_letter(s[end])) ++end;
    return s.substr(at + 1, end - at - 1);
}

void skip_token(std::string_view s, std::size_t& at) {
    if (at >= s.size()) return;
    if (s[at] == '%') {
        while (at < s.size() && s[at] != '\n') ++at;
        return;
    }
    if (s[at] == '\\') {
        const std::string_view name = command_at(s, at);
        // A lone backslash at the end has no name but still moves at by one, so a loop built on
        // this cannot stall.
        at += 1 + (name.empty() ? 0 : name.size());
        return;
    }
    ++at;
}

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
        // Tested before the token is skipped, because "\)" and "\]" are themselves tokens that
        // skip_token would pass over.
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
// skipped) and the close that matches it: a "}" ending the group, or a "]"
// outside any braces; nullopt when the opening is not there. Commands and
// comments are passed over whole; an unclosed one runs to the end.
std::optional<std::string_view> read_delimited(std::string_view s, std::size_t& at, char open, char close) {
    // Works on a copy, so that at stays before the blanks when there is no opening.
    std::size_t i = at;
    skip_space(s, i);
    if (i >= s.size() || s[i] != open) return std::nullopt;
    const std::size_t start = ++i;
    int depth = 0;   // braces open inside
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\\' || c == '%') {
            skip_token(s, i);
            continue;
        }
        // In "[a{]}b]" the first "]" stands at depth 1 and is passed, so the result is "a{]}b".
        if (c == '{') ++depth;
        else if (c == '}' && depth > 0) --depth;
        else if (c == close && depth == 0) {
            at = i + 1;
            return s.substr(start, i - start);
        }
        ++i;
    }
    at = s.size();
    return s.substr(start);
}

}  // namespace

std::optional<std::string_view> read_group(std::string_view s, std::size_t& at) {
    return read_delimited(s, at, '{', '}');
}

std::optional<std::string_view> read_optional(std::string_view s, std::size_t& at) {
    return read_delimited(s, at, '[', ']');
}

std::string_view read_argument(std::string_view s, std::size_t& at) {
    if (const std::optional<std::string_view> group = read_group(s, at)) return *group;
    skip_space(s, at);
    const std::size_t start = at;
    // At the end of the text nothing is skipped and the argument is empty.
    skip_token(s, at);
    return s.substr(start, at - start);
}

