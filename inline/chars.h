// Ties, escapes, dashes, the accent commands on letters, \circ and the line break.
#pragma once

#include "inline/scan.h"

// The character and accent rows after the tie: escapes, accents, "--",
// "\circ", "\\". Returns the characters taken.
int char_handlers(Scan& s);
