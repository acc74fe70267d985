/*
 * Turns a TeX length written as text into whole twips. The text is read as a sign, a number and a
 * unit, and the unit is looked up among the page registers and the fixed units. Registers take
 * their size from one shared text block, so a result depends on the last set_text_block_twips or
 * reset before the call.
 */
#include "extended/units/length_twips.h"
#include "input/ascii.h"

#include <cmath>

namespace {

struct Unit {
    std::string_view name;
    double twips;  // twips in one unit
};

// The page registers, worked out from the page when used.
enum class Register { text_width, text_height, column_width, line_width };
// Holds which register is meant, not its size, because the text block can change while this table
// is constant.
struct RegisterName {
    std::string_view name;
    Register reg;
};
const RegisterName register_rows[] = {
    {"\\textwidth", Register::text_width},    {"\\linewidth", Register::line_width},
    {"\\columnwidth", Register::column_width}, {"\\hsize", Register::line_width},
    {"\\textheight", Register::text_height},   {"\\vsize", Register::text_height},
};

// TeX units; em and ex as in a 10 pt font.
const Unit unit_rows[] = {
    {"pt", 1440.0 / 72.27},             {"bp", 20.0},
    {"pc", 12 * 1440.0 / 72.27},        {"cm", 1440.0 / 2.54},
    {"mm", 144.0 / 2.54},               {"in", 1440.0},
    {"em", 10 * 1440.0 / 72.27},        {"ex", 4.3 * 1440.0 / 72.27},
    {"dd", 1238.0 / 1157 * 1440.0 / 72.27}, {"cc", 12 * 1238.0 / 1157 * 1440.0 / 72.27},
    {"sp", 1440.0 / 72.27 / 65536},
};


// The text block in effect (see set_text_block_twips).
struct TextBlock {
    int width = kDefaultTextWidthTwips;
    int height = kDefaultTextHeightTwips;
    int column = kDefaultTextWidthTwips;
};
TextBlock text_block;

}  // namespace

int text_width_twips() { return text_block.width; }
int text_height_twips() { return text_block.height; }
int column_width_twips() { return text_block.column; }

void set_text_block_twips(int width, int height, int column_width) {
    text_block = TextBlock{width, height, column_width};
}

void reset_text_block_twips() { text_block = TextBlock{}; }

// With the default page, "0.3\textwidth" is 0.3 * 9072 = 2721.6, so 2722; "-1.5 in" is -2160.
std::optional<int> length_twips(std::string_view text, int line_width) {
    std::string_view s = trim_blanks(text);
    double sign = 1;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        if (s.front() == '-') sign = -1;
        s = trim_blanks(s.substr(1));
    }
    double number = 0;
    bool digits = false;
    std::size_t i = 0;
    // Digits beyond the bound stay in the unit, which then matches no row, so an overlong number
    // gives nullopt.
    for (; i < s.size() && i < 32 && s[i] >= '0' && s[i] <= '9'; ++i) {
        number = number * 10 + (s[i] - '0');
        digits = true;
    }
    // A comma serves as decimal point too, and the whole part may be missing: "1,5cm" and ".5cm"
    // are both read.
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
        double scale = 0.1;
        for (++i; i < s.size() && i < 64 && s[i] >= '0' && s[i] <= '9'; ++i, scale /= 10) {
            number += (s[i] - '0') * scale;
            digits = true;
        }
    }
    const std::string_view unit = trim_blanks(s.substr(i));
    // The sign is already gone, so "-\textwidth" counts as -1 of the register. A unit alone, such
    // as "cm", is refused.
    if (i == 0 && !unit.empty() && unit.front() == '\\') number = 1;  // a bare register: "\textwidth"
    else if (!digits) return std::nullopt;
    double per_unit = 0;
    for (const RegisterName& row : register_rows) {
        if (unit != row.name) continue;
        switch (row.reg) {
            case Register::text_width: per_unit = text_block.width; break;
            case Register::text_height: per_unit = text_block.height; break;
            case Register::column_width: per_unit = text_block.column; break;
            case Register::line_width: per_unit = line_width > 0 ? line_width : text_block.column; break;
        }
    }
    for (const Unit& row : unit_rows)
        if (unit == row.name) per_unit = row.twips;
    // Zero marks an unknown unit, and also a register whose size is 0. "0pt" passes, as the number
    // isn't tested here.
    if (per_unit == 0) return std::nullopt;
    const double twips = sign * number * per_unit;
    // The bound lies below the largest 32-bit int (2147483647), so the rounded value fits the
    // cast.
    if (!std::isfinite(twips) || std::fabs(twips) > 1e9) return std::nullopt;
    return static_cast<int>(std::lround(twips));
}
