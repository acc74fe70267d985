#include "extended/math/math_fonts.h"

// Set by the writer of the font table when its table names a sign font.
std::string math_sign_font_S;

void reset_math_fonts() { math_sign_font_S.clear(); }

std::string use_math_sign_font(int number) {
    const std::string id = "\\f" + std::to_string(number);
    math_sign_font_S = id;
    return "{" + id + "\\fnil\\fcharset0 Cambria Math;}";
}
