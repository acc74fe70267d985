// The environments the extended mode knows, each a row saying what kind it
// is; each kind is one small function. Unknown environments keep their text.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "extended/engine/command.h"

class Translator;

enum class EnvKind {
    verbatim,   // text as typed, fixed pitch, up to \end{name} (minted: its language argument first)
    comment,    // dropped up to \end{name} (arg "drawing": a picture TeX draws where the machine has TeX, else a placeholder)
    block,      // a paragraph format for the text inside (arg: center, left, right, quote, verse)
    list,       // itemize, enumerate, description (arg: i, e, d)
    math,       // a display formula up to \end{name}
    inline_math,// a formula in the text (math)
    tabular,    // a table up to the matching \end{name}
    float_env,  // figure, table: their own paragraphs, captions numbered
    abstract,   // a heading in the document's language, then an indented block
    bibliography,  // thebibliography: a heading, then numbered entries
    tabbing,    // lines with tab stops
    keep,       // the text kept; n arguments (and [..]) after \begin dropped
};

struct Environment {
    std::string_view name;
    EnvKind kind;
    std::string_view arg;
    int n;       // brace arguments after \begin{name} dropped
};

// The environment of that name; nullptr when unknown.
const Environment* find_environment(std::string_view name);
std::size_t environment_count();
const Environment& environment_at(std::size_t i);

// The end code of each open environment the document defined with xparse
// (\NewDocumentEnvironment), its arguments put in (xparse's end code sees
// the begin's arguments), innermost last; at most kEnvEndsMax kept.
constexpr std::size_t kEnvEndsMax = 64;
extern std::vector<std::pair<std::string, std::string>> env_ends;
// None open (a new pass).
void reset_env_ends();

// listings' frame for every listing (\lstset{frame=single}): its lines in a box.
extern bool listings_framed_fl;
// None (a new pass).
void reset_listings_style();
void h_lstset(Translator& t, const Command& c);

// \begin{name} and \end{name} in the body.
void begin_environment(Translator& t, std::string_view name);
void end_environment(Translator& t, std::string_view name);
// \tikz[options]{...} and \tikz[options] ...; : a picture TeX draws, as a
// tikzpicture is.
void h_tikz(Translator& t, const Command& c);
