// siunitx as documents use it: numbers (\num: digit groups, the decimal
// marker, exponents), units (\si, \unit: prefixes and units as symbols,
// \per, \squared ...), quantities (\SI, \qty), ranges and lists, angles
// (\ang), with \sisetup's and each command's options.
#pragma once

#include <string>
#include <string_view>

#include "extended/engine/command.h"
#include "extended/engine/translator.h"

// Rows of Kind::handler: \num, \si, \unit, \SI, \qty, \SIrange, \qtyrange,
// \numrange, \SIlist, \qtylist, \numlist, \ang, \sisetup, \DeclareSIUnit.
void h_siunitx(Translator& t, const Command& c);

// Back to the package's defaults (a new pass).
void reset_siunitx();
