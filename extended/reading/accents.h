// Accents on letters: a base character and a combining mark as one
// precomposed character where Unicode has one.
#pragma once

#include <string>

// The base (a code point) with the combining mark, as UTF-8: the precomposed
// character, else the base followed by the mark; the mark alone (on a
// no-break space) when base is 0.
std::string compose_accent(unsigned base, unsigned mark);
