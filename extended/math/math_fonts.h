// The font of the signs in formulas. A reader that does not look for a
// glyph in other fonts (AbiWord) shows a sign that the text font lacks as a
// box; with a sign font set, every character outside the text font's usual
// repertoire (Latin, Greek, the general punctuation, the few signs of the
// WGL4 set) is written in it.
#pragma once

#include <string>

extern std::string math_sign_font_S;  // RTF selecting the sign font, such as "\\f90"; "" for none
void reset_math_fonts();              // back to no sign font

// Makes font number the sign font and returns its entry for the font table:
// Cambria Math, which word processors carry and fontconfig maps to a math
// font (Latin Modern Math, DejaVu) where they do not.
std::string use_math_sign_font(int number);
