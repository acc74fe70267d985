/*
 * Turns Greek names and a few math symbols into RTF. match_greek finds the table row for a name,
 * append_greek writes that row as a Symbol-font letter or as a field from Special_S, and MathSymb
 * does both over a stretch of text, replacing in place. Special_S returns its result in the shared
 * tws__S, so that text has to be used or copied before the next call.
 */
#include "inline/symbols.h"

#include <array>
#include <iterator>
#include <vector>

#include "inline/scan.h"
#include "output/fonts.h"
#include "runtime/strings.h"

FixedStr tws__S;

const GreekRow greek_rows[43] = {
    {"\\alpha", 'a', 97},      {"\\beta", 'b', 98},     {"\\chi", 'c', 99},
    {"\\delta", 'd', 100},     {"\\epsilon", 'e', 101}, {"\\varepsilon", 'e', 101},
    {"\\phi", 'f', 102},       {"\\gamma", 'g', 103},   {"\\eta", 'h', 104},
    {"\\iota", 'i', 105},      {"\\imath", 'i', 105},   {"\\varphi", 'j', 106},
    {"\\kappa", 'k', 107},     {"\\lambda", 'l', 108},  {"\\mu", 'm', 109},
    {"\\nu", 'n', 110},        {"\\pi", 'p', 112},      {"\\theta", 'q', 113},
    {"\\vartheta", 'q', 113},  {"\\rho", 'r', 114},     {"\\sigma", 's', 115},
    {"\\tau", 't', 116},       {"\\upsilon", 'u', 117}, {"\\varpi", 'v', 118},
    {"\\omega", 'w', 119},     {"\\xi", 'x', 120},      {"\\zeta", 'z', 122},
    {"\\psi", 'y', 121},       {"\\Gamma", 'G', 71},    {"\\Delta", 'D', 68},
    {"\\Theta", 'Q', 81},      {"\\Lambda", 'L', 76},   {"\\Xi", 'X', 88},
    {"\\Pi", 'P', 80},         {"\\Sigma", 'S', 83},    {"\\Upsilon", 'U', 85},
    {"\\Phi", 'F', 70},        {"\\Psi", 'Y', 89},      {"\\Omega", 'W', 87},
    {"\\Im", 0, 193},          {"\\Re", 0, 194},        {"\\pm", 0, 177},
    {"\\approx", 0, 187},
};

namespace {

// The field for a code, built once per code and then copied.
struct FieldCache {
    FixedStr text[256];
    bool built[256] = {};
};
// A static inside the function: the 256 strings are set up at the first call and stay for the
// whole run.
FieldCache& field_cache() {
    static FieldCache cache;
    return cache;
}

void build_field(int code) {
    // Taking the text from position 2 drops the first character of STR_S's result, the place where
    // BASIC's STR$ keeps the sign.
    const char* digits = MID_S(STR_S(code), 2, 1025);
    const char* quote1 = CHR_S(34);
    const char* quote2 = CHR_S(34);
    // The switches reach the output with two backslashes because RTF reads "\\" as one literal
    // backslash, which is what the field instruction needs.
    format_fixed(tws__S, "%s%s%s%s%s%s%s", "{\\f52\\fs24\\lang1050 {\\field{\\*\\fldinst SYMBOL ",
                 digits, " \\\\f ", quote1, "Symbol", quote2, " \\\\s 12}{\\fldrslt\\f1\\fs24}}}");
}

}  // namespace

const char* Special_S(int code) {
    // Codes outside 0 to 255 have no cache slot, so their field is built again at each call.
    if (code < 0 || code > 255) {
        build_field(code);
        return tws__S;
    }
    FieldCache& cache = field_cache();
    if (!cache.built[code]) {
        build_field(code);
        copy_fixed(cache.text[code], tws__S);
        cache.built[code] = true;
    }
    // Copied back even on a cache hit: callers get tws__S, so a handler that changes the scratch
    // string leaves the cached text alone.
    copy_fixed(tws__S, cache.text[code]);
    return tws__S;
}

void append_greek(std::string& out, const GreekRow& row) {
    // Only the closing brace is added here, so Symfnt_S has to bring the opening one. \alpha gives
    // Symfnt_S, a blank, "a" and "}"; \pm has letter 0 and becomes the field for 177.
    if (row.letter) {
        out += Symfnt_S;
        out += ' ';
        out += row.letter;
        out += '}';
    } else {
        out += Special_S(row.code);
    }
}

const GreekRow* match_greek(std::string_view text, std::size_t pos) {
    // Rows by the character after the backslash, each list in table order.
    static const auto by_second = [] {
        // Every name starts with a backslash, so the character after it picks a short list. A row
        // number fits an unsigned char because the table has 43 rows.
        std::array<std::vector<unsigned char>, 256> index;
        for (std::size_t i = 0; i < std::size(greek_rows); ++i)
            index[static_cast<unsigned char>(greek_rows[i].name[1])].push_back(static_cast<unsigned char>(i));
        return index;
    }();
    // compare throws when pos lies past the end of the text, so this test has to come first.
    if (pos >= text.size()) return nullptr;
    if (plain_scan_fl) {
        for (const GreekRow& row : greek_rows)
            if (text.compare(pos, row.name.size(), row.name) == 0) return &row;
        return nullptr;
    }
    if (pos + 1 >= text.size() || text[pos] != '\\') return nullptr;
    for (unsigned char i : by_second[static_cast<unsigned char>(text[pos + 1])]) {
        const GreekRow& row = greek_rows[i];
        if (text.compare(pos, row.name.size(), row.name) == 0) return &row;
    }
    return nullptr;
}

void MathSymb(std::string& text, int& from, int& to) {
    // A text already longer than kStrMax may keep its length but not grow beyond it.
    const std::size_t cap = text.size() > static_cast<std::size_t>(kStrMax) ? text.size() : kStrMax;
    // from and to are only read; last is the working copy of the end, inclusive, and moves with
    // each replacement.
    int last = to == 0 ? static_cast<int>(text.size()) - 1 : to;
    int pos = from < 0 ? 0 : from;
    std::string piece;
    while (pos <= last && pos < static_cast<int>(text.size())) {
        const GreekRow* row = match_greek(text, static_cast<std::size_t>(pos));
        if (row) {
            piece.clear();
            append_greek(piece, *row);
            const int name_len = static_cast<int>(row->name.size());
            const int piece_len = static_cast<int>(piece.size());
            if (text.size() - row->name.size() + piece.size() > cap) return;
            text.replace(static_cast<std::size_t>(pos), row->name.size(), piece);
            // The end shifts by the change in length, and pos stops on the last inserted
            // character, so the ++pos below steps past the piece and its output is not scanned
            // again. A piece of 10 characters put in at 4 leaves pos at 13, then 14.
            last = last - name_len + piece_len;
            pos = pos + piece_len - 1;
        }
        ++pos;
    }
}

void MathSymb(FixedStr& text, int& from, int& to) {
    // A text within kStrMax cannot grow past it in the call below, so the result fits when copied
    // back.
    std::string work(text);
    MathSymb(work, from, to);
    copy_fixed(text, work);
}
