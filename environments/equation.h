// The equation and eqnarray environments: rows gathered across lines,
// translated in math mode, each followed by its right-aligned number.
#pragma once

#include <string>

#include "runtime/fixed_str.h"

extern std::string Eq_S;   // text of the current row, at most 1024 characters
extern FixedStr Equat_S;   // Equat_int as text

// Reads and writes the environment up to its end line.
void equation_environment(bool eqnarray);
