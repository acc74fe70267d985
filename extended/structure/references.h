// References to labels with the words of their kinds, and theorem-like environments.
#pragma once

#include <string>
#include <string_view>

#include "extended/engine/command.h"

class Translator;

// A theorem-like environment (declared with \newtheorem) or proof begins;
// false when name is neither.
bool begin_theorem_x(Translator& t, std::string_view name);
// Before the innermost environment, name, closes: a proof (amsthm's, no
// theorem of that name) ends with its mark, \qedsymbol.
void end_theorem_x(Translator& t, std::string_view name);
void h_newtheorem(Translator& t, const Command& c);
void h_declaretheorem(Translator& t, const Command& c);   // thmtools
void h_newtcbtheorem(Translator& t, const Command& c);    // tcolorbox
void h_theoremstyle(Translator& t, const Command& c);
void h_xref(Translator& t, const Command& c);             // \ref \pageref \eqref \autoref \cref \Cref ...
