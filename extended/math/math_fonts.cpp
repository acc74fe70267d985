#include "extended/math/math_fonts.h"

// Set by the writer of the font table when its table names a sign font.
std::string math_sign_font_S;

void reset_math_fonts() { math_sign_font_S.clear(); }
