/*
 * Resolves colour names and mixes to RGB values and turns each value into an index of the RTF
 * colour table, over more than one pass where needed. The table is fixed when color_table_rtf
 * copies the used colours into it; after that color_index only looks colours up there. One it
 * lacks joins the used list while there is room, gets index 0 and raises the flag behind
 * colors_need_second_pass. Before the next pass colors_next_pass must run ahead of
 * color_table_rtf: in the other order it would empty the new table and lookups would miss.
 */
#include "extended/packages/colors.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "extended/engine/handler_args.h"

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// xcolor's base colours.
struct BaseColor {
    std::string_view name;
    Rgb rgb;
};
constexpr BaseColor kBase[] = {
    {"black", {0, 0, 0}},       {"white", {255, 255, 255}},  {"red", {255, 0, 0}},      {"green", {0, 255, 0}},
    {"blue", {0, 0, 255}},      {"cyan", {0, 255, 255}},     {"magenta", {255, 0, 255}}, {"yellow", {255, 255, 0}},
    {"gray", {128, 128, 128}},  {"darkgray", {64, 64, 64}},  {"lightgray", {191, 191, 191}},
    {"brown", {191, 128, 64}},  {"lime", {191, 255, 0}},     {"olive", {128, 128, 0}},  {"orange", {255, 128, 0}},
    {"pink", {255, 191, 191}},  {"purple", {191, 0, 64}},    {"teal", {0, 128, 128}},   {"violet", {128, 0, 128}},
};

// The transparent std::less<> lets named() search by string_view without building a string.
std::map<std::string, Rgb, std::less<>> defined;   // \definecolor and \colorlet names
std::vector<Rgb> used;        // colours used, in the order first met, over the passes
std::vector<Rgb> table;       // the table written at this pass's start
bool missing = false;         // a colour was used that the table lacks

// The loop runs one step past the last character to push the final piece, so empty text still
// gives one empty part. Empty parts count: "1,,0" has three.
std::vector<std::string> split(std::string_view s, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == sep) {
            out.push_back(trimmed(s.substr(start, i - start)));
            start = i + 1;
        }
    return out;
}

// Clamps, then rounds to the nearest: 0.5 gives 127.5 + 0.5, cut to 128.
int channel(double v) { return static_cast<int>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); }

// The document's names are searched first, so its own "red" hides the base colour. On failure c
// keeps its value.
bool named(std::string_view name, Rgb& c) {
    if (const auto it = defined.find(name); it != defined.end()) return c = it->second, true;
    for (const BaseColor& base : kBase)
        if (base.name == name) return c = base.rgb, true;
    return false;
}

}  // namespace

// Mixes from left to right and writes r, g and b only on success. "red!50!black" gives 255 * 0.5 +
// 0 + 0.5 = 128 for red and 0 for the others; one more "!50" mixes that with white to 192, 128,
// 128.
bool color_rgb(std::string_view expr, int& r, int& g, int& b) {
    const std::vector<std::string> parts = split(trimmed(expr), '!');
    if (parts.empty()) return false;
    Rgb c;
    if (!named(parts[0], c)) return false;
    // c!p!d: p percent of c and the rest of d (white when d is left out).
    for (std::size_t k = 1; k < parts.size(); k += 2) {
        // atof reads an empty or non-numeric percentage as 0, which leaves only the second colour.
        const double p = std::clamp(std::atof(parts[k].c_str()), 0.0, 100.0) / 100.0;
        Rgb d{255, 255, 255};
        if (k + 1 < parts.size() && !named(parts[k + 1], d)) return false;
        c = Rgb{static_cast<int>(c.r * p + d.r * (1 - p) + 0.5), static_cast<int>(c.g * p + d.g * (1 - p) + 0.5),
                static_cast<int>(c.b * p + d.b * (1 - p) + 0.5)};
    }
    r = c.r;
    g = c.g;
    b = c.b;
    return true;
}

void define_color(std::string_view name, std::string_view model, std::string_view spec) {
    const std::string n = trimmed(name);
    // A full map refuses new names but still lets a known one be redefined.
    if (n.empty() || (defined.size() >= kColorsMax && !defined.count(n))) return;
    const std::string m = trimmed(model);
    const std::vector<std::string> v = split(spec, ',');
    Rgb c{0, 0, 0};
    if (m == "rgb" && v.size() == 3) {
        c = {channel(std::atof(v[0].c_str())), channel(std::atof(v[1].c_str())), channel(std::atof(v[2].c_str()))};
    } else if (m == "RGB" && v.size() == 3) {
        c = {std::clamp(std::atoi(v[0].c_str()), 0, 255), std::clamp(std::atoi(v[1].c_str()), 0, 255),
             std::clamp(std::atoi(v[2].c_str()), 0, 255)};
    } else if (m == "HTML" && v.size() == 1 && v[0].size() == 6) {
        const long x = std::strtol(v[0].c_str(), nullptr, 16);
        c = {static_cast<int>((x >> 16) & 255), static_cast<int>((x >> 8) & 255), static_cast<int>(x & 255)};
    } else if (m == "gray" && v.size() == 1) {
        const int k = channel(std::atof(v[0].c_str()));
        c = {k, k, k};
    } else if (m == "cmyk" && v.size() == 4) {
        // Black is added to each ink and the sum capped at 1: "0,0.5,1,0" gives 255, 128, 0.
        const double k = std::atof(v[3].c_str());
        c = {channel(1 - std::min(1.0, std::atof(v[0].c_str()) + k)), channel(1 - std::min(1.0, std::atof(v[1].c_str()) + k)),
             channel(1 - std::min(1.0, std::atof(v[2].c_str()) + k))};
    } else if (m == "named") {
        if (!named(trimmed(spec), c)) return;
    } else {
        // An unknown model or a wrong number of values leaves an earlier definition of the name
        // standing.
        return;
    }
    defined[n] = c;
}

void let_color(std::string_view name, std::string_view expr) {
    Rgb c;
    // The mix is stored as a value, so redefining one of its colours later does not change it.
    if (!color_rgb(expr, c.r, c.g, c.b)) return;
    const std::string n = trimmed(name);
    if (n.empty() || (defined.size() >= kColorsMax && !defined.count(n))) return;
    defined[n] = c;
}

int color_index(std::string_view expr) {
    Rgb c;
    if (!color_rgb(expr, c.r, c.g, c.b)) return 0;
    // Matched by value: two names of one colour share an entry. Index 0 is the empty entry before
    // the table's first ";", hence the + 1.
    const auto at = std::find(table.begin(), table.end(), c);
    if (at != table.end()) return static_cast<int>(at - table.begin()) + 1;
    if (std::find(used.begin(), used.end(), c) == used.end() && used.size() < kColorsMax) used.push_back(c);
    missing = true;
    return 0;
}

std::string color_table_rtf() {
    table = used;
    if (table.empty()) return {};
    std::string out = "{\\colortbl;";
    for (const Rgb& c : table)
        out += "\\red" + std::to_string(c.r) + "\\green" + std::to_string(c.g) + "\\blue" + std::to_string(c.b) + ";";
    return out + "}";
}

bool colors_need_second_pass() { return missing; }

void colors_next_pass() {
    // The used list is left alone, because the next table is built from it.
    defined.clear();
    table.clear();
    missing = false;
}

void reset_colors() {
    defined.clear();
    used.clear();
    table.clear();
    missing = false;
}

int color_index_of(std::string_view model, std::string_view spec) {
    if (model.empty()) return color_index(spec);
    const std::string name = std::string(model) + ":" + std::string(spec);
    // The value gets a name such as "rgb:1,0,0", which takes one of the kColorsMax places. If
    // define_color refuses it, the lookup below gives 0.
    define_color(name, model, spec);
    return color_index(name);
}
