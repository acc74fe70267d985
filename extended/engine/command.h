// A command of the extended mode as its table row states it: its name, its
// kind and the kind's parameters, or the handler that has logic of its own.
#pragma once

#include <string_view>

class Translator;
struct Command;

using Handler = void (*)(Translator&, const Command&);

enum class Kind {
    style,        // \textbf{..}: the argument in a group with the format (arg names it)
    declaration,  // \bfseries: the format for the rest of the group
    size,         // \small: the size n (half-points) for the rest of the group
    symbol,       // \ldots: the text arg (UTF-8)
    accent,       // \v{c}: the combining mark arg (UTF-8) on the argument's letter
    invisible,    // \index{..}: a star, [..] and n brace arguments dropped
    page_break,   // \newpage
    line_break,   // \\, \newline
    heading,      // \section: level n (extended/structure/counters.h Level)
    dimension,    // \hskip 2pt, \parindent=0pt: a TeX length after it dropped
    handler,      // anything with logic of its own: fn
};

struct Command {
    std::string_view name;   // without the backslash
    Kind kind;
    std::string_view arg;    // per kind: the format's name, the symbol's text, the mark
    int n;                   // per kind: arguments dropped, the size, the level
    Handler fn;              // Kind::handler only
};
