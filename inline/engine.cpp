#include "inline/engine.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "inline/chars.h"
#include "inline/commands.h"
#include "inline/math_mode.h"
#include "inline/spacing.h"

namespace {

// Verb mode: the delimiter closes the group, RTF's three special characters
// are escaped, everything else stays.
int verb_step(Scan& s) {
    char c = s.cur();
    if (c == verbc) {
        verbc = 0;
        verbfl_int = 0;
        s.repl = "}";
        return 1;
    }
    switch (c) {
        case '\\': s.repl = "\\\\"; return 1;
        case '{':  s.repl = "\\{";  return 1;
        case '}':  s.repl = "\\}";  return 1;
        default:   return 0;
    }
}

// The characters at which some handler may claim the position: outside math
// and equation mode, and inside them (numbers, "&", "^", "_" besides).
// Every other character is passed over at once.
struct Triggers {
    bool text[256] = {};
    bool math[256] = {};
    Triggers() {
        for (unsigned char c : std::string_view("\\~-${}")) text[c] = math[c] = true;
        for (unsigned char c : std::string_view("&^_0123456789")) math[c] = true;
    }
};
const Triggers triggers;

#if defined(__SSE2__)
// Passes over blocks of 16 characters: returns the first trigger in them,
// or the start of the last part of the line, shorter than a block, when
// the blocks hold none.
int skip_blocks(const char* p, int from, int n, bool math) {
    const __m128i backslash = _mm_set1_epi8('\\'), tie = _mm_set1_epi8('~'), dash = _mm_set1_epi8('-');
    const __m128i dollar = _mm_set1_epi8('$'), open = _mm_set1_epi8('{'), close = _mm_set1_epi8('}');
    const __m128i amp = _mm_set1_epi8('&'), caret = _mm_set1_epi8('^'), under = _mm_set1_epi8('_');
    const __m128i zero = _mm_set1_epi8('0'), nine = _mm_set1_epi8(9);
    for (; from + 16 <= n; from += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + from));
        __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, backslash), _mm_cmpeq_epi8(x, tie)),
                                   _mm_or_si128(_mm_cmpeq_epi8(x, dash), _mm_cmpeq_epi8(x, dollar)));
        hit = _mm_or_si128(hit, _mm_or_si128(_mm_cmpeq_epi8(x, open), _mm_cmpeq_epi8(x, close)));
        if (math) {
            const __m128i digit_off = _mm_sub_epi8(x, zero);   // a digit: 0..9 unsigned
            const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(digit_off, nine), digit_off);
            hit = _mm_or_si128(hit, _mm_or_si128(digit, _mm_cmpeq_epi8(x, amp)));
            hit = _mm_or_si128(hit, _mm_or_si128(_mm_cmpeq_epi8(x, caret), _mm_cmpeq_epi8(x, under)));
        }
        if (const int mask = _mm_movemask_epi8(hit)) return from + __builtin_ctz(static_cast<unsigned>(mask));
    }
    return from;
}
#endif

// The next position at or after from that a handler may claim; the line's
// length when there is none.
int next_candidate(const Scan& s, int from) {
    if (plain_scan_fl) return from;
    const char* p = s.line.data();
    const int n = s.size();
    if (verbfl_int) {
        while (from < n && p[from] != verbc && p[from] != '\\' && p[from] != '{' && p[from] != '}') ++from;
        return from;
    }
    const bool math = mathfl_int || eqfl_int;
#if defined(__SSE2__)
    from = skip_blocks(p, from, n, math);
#endif
    const bool* trig = math ? triggers.math : triggers.text;
    while (from < n && !trig[static_cast<unsigned char>(p[from])]) ++from;
    return from;
}

int tests_at(Scan& s) {
    if (verbfl_int) return s.pos > 0 ? verb_step(s) : 0;
    if (s.cur() == '~') {
        s.repl = " ";
        return 1;
    }
    char c = s.cur();
    if (c == '{' && s.at(s.pos - 1) != '\\') ++s.depth;
    if (c == '}' && s.at(s.pos - 1) != '\\') --s.depth;
    int n = char_handlers(s);
    if (n) return n;
    n = spacing_handlers(s);
    if (n) return n;
    n = math_gate(s);
    if (n) return n;
    if (c == '\\') {
        n = backslash_handlers(s);
        if (n) return n;
    }
    return other_handlers(s);
}

// Scan, test and splice over the working line.
void run_scan(Scan& s) {
    s.depth = 0;
    s.repl.clear();
    s.pos = 0;
    while ((s.pos = next_candidate(s, s.pos)) < s.size()) {
        int consumed = tests_at(s);
        if (consumed > 0) {
            int room = s.size() - s.pos;
            if (consumed > room) consumed = room;
            s.line.replace(static_cast<std::size_t>(s.pos), static_cast<std::size_t>(consumed), s.repl);
            s.pos += static_cast<int>(s.repl.size()) - 1;
        }
        ++s.pos;
    }
}

Scan& engine_scan() {
    static Scan scan;
    return scan;
}

}  // namespace

void slovix(std::string& text) {
    nonumb_int = 0;
    Scan& s = engine_scan();
    s.line.assign(1, ' ');
    s.line += text;
    run_scan(s);
    text.assign(s.line, 1, std::string::npos);
}

std::string_view slovix_view(std::string_view text) {
    nonumb_int = 0;
    Scan& s = engine_scan();
    s.line.assign(1, ' ');
    s.line += text;
    run_scan(s);
    return std::string_view(s.line).substr(1);
}

void slovix(FixedStr& text) {
    nonumb_int = 0;
    Scan& s = engine_scan();
    s.line.assign(1, ' ');
    s.line += text;
    run_scan(s);
    copy_fixed(text, std::string_view(s.line).substr(1));
}

