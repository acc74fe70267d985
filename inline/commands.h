// Text commands: \verb, \ref, display math brackets, breaks, centring,
// sub- and superscripts and the removal of \begin/\end lines.
#pragma once

#include "inline/scan.h"

// Tried only at a "\": "\backslash ", "\verb", "\ref" (second pass), the
// size and style commands, "\[", "\]".
int backslash_handlers(Scan& s);
// Tried for every character not claimed yet: breaks, \footnote, centring,
// "^" and "_" in math or equation mode, \sloppy, \begin, \end, and last the
// command words that RTF readers would obey by skipping text.
int other_handlers(Scan& s);
