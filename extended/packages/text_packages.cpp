#include "extended/packages/text_packages.h"

#include <string>

#include "extended/engine/handler_args.h"
#include "extended/engine/language.h"

namespace {

int quote_depth = 0;   // quotations open around the text being read

// The command that puts a quotation's marks: {o} opens, {c} closes; {s}
// and {z} open and close a level without a mark (\enquote* starts inside).
constexpr const char* kOpenMark = "\\\x02{o}";
constexpr const char* kCloseMark = "\\\x02{c}";
constexpr const char* kSilentOpen = "\\\x02{s}";
constexpr const char* kSilentClose = "\\\x02{z}";

}  // namespace

void h_quote(Translator& t, const Command& c) {
    const std::string_view n = c.name;
    const bool inner = t.tok.stream().peek() == '*';
    take_star(t);
    std::string opt;
    t.tok.read_optional(opt, kArgMax);
    // The language of a foreign quotation is read and left: its marks are the document's.
    if (n.starts_with("foreign") || n == "hyphenquote") argument(t);
    while (t.tok.read_optional(opt, kArgMax)) {
    }
    const std::string text = argument(t, kArgMax);
    // \enquote* starts at the inner level, as if inside another quotation.
    const std::string src = inner ? std::string(kSilentOpen) + kOpenMark + "{" + text + "}" + kCloseMark + kSilentClose
                                  : std::string(kOpenMark) + "{" + text + "}" + kCloseMark;
    t.tok.stream().push_expansion(src);
}

void h_quote_mark(Translator& t, const Command&) {
    const std::string which = trimmed(argument(t, 4));
    const bool slavic = xlang != XLang::english;
    if (which == "s" || which == "z") {
        quote_depth += which == "s" ? 1 : quote_depth > 0 ? -1 : 0;
        return;
    }
    if (which == "o") {
        ++quote_depth;
        const bool outer = quote_depth % 2 == 1;
        t.put_text(slavic ? (outer ? "\u201e" : "\u201a") : (outer ? "\u201c" : "\u2018"));
        return;
    }
    if (quote_depth <= 0) return;
    const bool outer = quote_depth % 2 == 1;
    --quote_depth;
    t.put_text(slavic ? (outer ? "\u201c" : "\u2018") : (outer ? "\u201d" : "\u2019"));
}

void h_xspace(Translator& t, const Command&) {
    // A blank unless punctuation or the end of a group follows.
    const int next = t.tok.stream().peek();
    static constexpr std::string_view kNoSpace = ".,;:!?)]}'/-~\n";
    if (next < 0 || kNoSpace.find(static_cast<char>(next)) != std::string_view::npos) return;
    t.put_space();
}

void reset_quotes() { quote_depth = 0; }
