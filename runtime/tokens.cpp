/*
 * Cuts source text into braced arguments and separated tokens. Arguments are found as views and
 * copied only by argument(), while tokenix fills the shared store tmp_S from entry 1 and leaves
 * entries past the count as they were.
 */
#include "runtime/tokens.h"

#include <cstdio>
#include <string>

#include "runtime/stop.h"
#include "runtime/strings.h"

FixedStr tmp_S[TMAX + 1];

// For "a*{b{c}d}e" from position 0 the star is noted, the group opens at 2 and its match is at 8,
// so text is "b{c}d" and pos 8. The view is valid only as long as src.
ArgSpan argument_span(std::string_view src, int position) {
    ArgSpan a{std::string_view(), position, 0};
    const int len = static_cast<int>(src.size());
    int i = position < 0 ? 0 : position;
    while (i < len && src[i] != '{') {
        if (src[i] == '*') a.star = 1;
        ++i;
    }
    if (i >= len) return a;               // no "{": position unchanged
    const int open = i;
    int depth = 1;
    int j = open + 1;
    for (; j < len; ++j) {
        if (src[j] == '{') ++depth;
        else if (src[j] == '}' && --depth == 0) break;
    }
    if (j < len) {                        // closed
        a.text = src.substr(open + 1, j - open - 1);
        a.pos = j;
    } else if (open == len - 1) {         // "{" is the last character
        a.pos = open;
    } else {                              // unclosed: the last character is dropped
        a.text = src.substr(open + 1, len - 1 - (open + 1));
        a.pos = len - 1;
    }
    return a;
}

void argument(std::string_view src, FixedStr& dst, int& position, int& star) {
    ArgSpan a = argument_span(src, position);
    copy_fixed(dst, a.text);
    position = a.pos;
    star = a.star;
}

void tokenix(std::string_view text, int& count, const char* sep1, const char* sep2) {
    count = 0;
    if (text.empty()) return;
    std::string work(text);
    // The added separator ends the last token, so the loop needs no extra step after it.
    work += sep1;
    const char s1 = sep1[0];
    const char s2 = sep2[0];
    bool quoted = false;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < work.size(); ++i) {
        char c = work[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == '(') {
            ++depth;
        } else if (!quoted && c == ')') {
            --depth;
        } else if ((c == s1 || c == s2) && c != '\0' && depth == 0 && !quoted) {
            // Adjacent separators yield no token, but a piece made of blanks does count and is
            // stored empty after trimming: "a,,b" gives two tokens, "a, ,b" three.
            if (i > start) {
                if (count == TMAX)
                    fail(1, stdout,
                         "velmo: tokenix: Dimension of tmp$() too small. Enlarge TMAX and "
                         "recompile velmo!\n");
                FixedStr token;
                copy_fixed(token, std::string_view(work).substr(start, i - start));
                gulix(token);
                ++count;
                copy_fixed(tmp_S[count], token);
            }
            start = i + 1;
        }
    }
}

void reset_tokens() {
    for (auto& t : tmp_S) t[0] = '\0';
}
