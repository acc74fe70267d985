// Theorem-like environments declared with \newtheorem: their headings and
// their numbers, counted as LaTeX counts them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rtf/text_width.h"

// One declared kind.
struct TheoremKind {
    std::string env;         // the environment's name ("thm")
    std::string heading_rtf; // its heading as declared ("Teorem"), RTF
    TextWidth heading_width; // ... what it shows in the body's font
    std::string heading_lower_rtf;  // ... with its first letter in lower case (\cref's word); "" as heading_rtf
    std::string counter;     // the counter it steps: its own name, or the shared one's
    std::string within;      // the counter whose number it carries in front ("section"); "" none
    bool numbered;           // false for \newtheorem*
    bool italic;             // body in italics (\theoremstyle plain, the default)
    bool boxed = false;      // tcolorbox's: \begin{env}{title}{label}, the title after a colon
    std::string label_prefix;   // tcolorbox's: the label is prefix:label
};

// A counter of theorem-like environments.
struct TheoremCounter {
    std::string name;
    int value;
    std::string prefix;      // the number of the within counter when value last counted
};

extern std::vector<TheoremKind> theorem_kinds;        // the declared kinds, in their order
extern std::vector<TheoremCounter> theorem_counters;  // their counters
extern std::string theorem_style_S;                   // the current \theoremstyle

// Forgets every kind and counter: called before pass 1.
void reset_theorems();
// Sets every counter to zero and the style to plain: called at the start of each pass.
void rewind_theorem_counters();

// \newtheorem{env}[shared]{heading}[within], \newtheorem*{env}{heading}:
// shared and within "" when absent. A kind declared again keeps its first
// declaration; past kTheoremKindsMax kinds a declaration is left out.
constexpr std::size_t kTheoremKindsMax = 10000;
void theorem_declare(std::string_view env, std::string_view shared, std::string_view heading_rtf,
                     std::string_view within, bool starred, const TextWidth& heading_width = {},
                     std::string_view heading_lower_rtf = {});
// The first kind declared with that heading; nullptr when none.
const TheoremKind* theorem_with_heading(std::string_view heading_rtf);

// The kind of an environment; nullptr when none was declared.
const TheoremKind* theorem_find(std::string_view env);

// Steps kind's counter and returns its number text ("3", "2.3" with
// within_number "2"); "" for an unnumbered kind. within_number is the current
// number of the within counter of the kind whose counter it steps; a change of
// it starts the count again.
std::string theorem_next_number(const TheoremKind& kind, std::string_view within_number);

// The within counter that decides kind's number ("" none), through a shared counter.
std::string theorem_within(const TheoremKind& kind);

// "Dokaz", "Proof", ... in the document's language, UTF-8; and as RTF.
std::string_view proof_name(std::string_view language);
std::string proof_name_rtf(std::string_view language);
