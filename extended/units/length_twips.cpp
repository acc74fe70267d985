#include "extended/units/length_twips.h"
#include "input/ascii.h"

#include <cmath>

namespace {

struct Unit {
    std::string_view name;
    double twips;  // twips in one unit
};

// TeX units and the page registers; em and ex as in a 10 pt font.
const Unit unit_rows[] = {
    {"\\textwidth", kTextWidthTwips},   {"\\linewidth", kTextWidthTwips},
    {"\\columnwidth", kTextWidthTwips}, {"\\hsize", kTextWidthTwips},
    {"\\textheight", kTextHeightTwips}, {"\\vsize", kTextHeightTwips},
    {"pt", 1440.0 / 72.27},             {"bp", 20.0},
    {"pc", 12 * 1440.0 / 72.27},        {"cm", 1440.0 / 2.54},
    {"mm", 144.0 / 2.54},               {"in", 1440.0},
    {"em", 10 * 1440.0 / 72.27},        {"ex", 4.3 * 1440.0 / 72.27},
    {"dd", 1238.0 / 1157 * 1440.0 / 72.27}, {"cc", 12 * 1238.0 / 1157 * 1440.0 / 72.27},
    {"sp", 1440.0 / 72.27 / 65536},
};


}  // namespace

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
    for (; i < s.size() && i < 32 && s[i] >= '0' && s[i] <= '9'; ++i) {
        number = number * 10 + (s[i] - '0');
        digits = true;
    }
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
        double scale = 0.1;
        for (++i; i < s.size() && i < 64 && s[i] >= '0' && s[i] <= '9'; ++i, scale /= 10) {
            number += (s[i] - '0') * scale;
            digits = true;
        }
    }
    const std::string_view unit = trim_blanks(s.substr(i));
    if (i == 0 && !unit.empty() && unit.front() == '\\') number = 1;  // a bare register: "\textwidth"
    else if (!digits) return std::nullopt;
    for (const Unit& row : unit_rows) {
        if (unit != row.name) continue;
        const bool line = row.name == "\\linewidth" || row.name == "\\hsize";
        const double twips = sign * number * (line ? line_width : row.twips);
        if (!std::isfinite(twips) || std::fabs(twips) > 1e9) return std::nullopt;
        return static_cast<int>(std::lround(twips));
    }
    return std::nullopt;
}
