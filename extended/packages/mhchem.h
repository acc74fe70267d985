// mhchem's chemical formulas and equations (\ce) as LaTeX authors write
// them: the counts of atoms as subscripts, charges as superscripts, a
// leading count as it is, arrows as their signs, "." and "*" of an adduct
// as a centred dot, " ^ " and " v " as a gas's and a precipitate's arrows.
#pragma once

#include <string>
#include <string_view>

#include "extended/engine/command.h"
#include "extended/engine/translator.h"

// The formula src as LaTeX text the translator sets: "H2SO4" becomes
// "H\textsubscript{2}SO\textsubscript{4}", "SO4^2-" takes "2−" as a
// superscript, "->" becomes "→". Commands, math and braced groups are kept
// as written.
std::string chemistry_latex(std::string_view src);

// Rows of Kind::handler: \ce, \cee, \cf (a formula), \pu (a physical unit:
// its text).
void h_mhchem(Translator& t, const Command& c);
