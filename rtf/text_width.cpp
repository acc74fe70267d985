#include "rtf/text_width.h"

#include <algorithm>

#include "rtf/escape.h"

namespace {

constexpr int kFixedPermille = 600;   // the typewriter font's letters
constexpr int kMarginPercent = 110;   // another reader's fonts run a little wider
constexpr int kBoldPercent = 112;     // bold letters of a Times face, against its roman ones
constexpr long long kHundredthsMax = (1LL << 24) * 100;

// Widths of the printable ASCII letters in a Times face, in thousandths of
// the font size, from ' ' to '~'.
constexpr short kPermille[95] = {
    250, 333, 408, 500, 500, 833, 778, 333, 333, 333, 500, 564, 250, 333, 250, 278,  //  !"#$%&'()*+,-./
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 278, 278, 564, 564, 564, 444,  // 0-9 :;<=>?
    921, 722, 667, 667, 722, 611, 556, 722, 722, 333, 389, 722, 611, 889, 722, 722,  // @A-O
    556, 722, 667, 556, 611, 722, 722, 944, 722, 722, 611, 333, 278, 333, 469, 500,  // P-Z [\]^_
    333, 444, 500, 444, 500, 444, 333, 500, 500, 278, 278, 500, 278, 778, 500, 500,  // `a-o
    500, 500, 333, 389, 278, 500, 500, 722, 500, 500, 444, 480, 200, 480, 541,       // p-z {|}~
};

long long capped(long long a, long long b) { return std::min(a + b, kHundredthsMax); }

// Hundredths of a twip of a letter of permille thousandths of the font size.
long long letter_hundredths(int permille, const ShownFont& font) {
    const int size = font.script ? font.size * 2 / 3 : font.size;
    long long hundredths = static_cast<long long>(font.fixed ? kFixedPermille : permille) * size * kMarginPercent / 100;
    if (font.bold) hundredths = hundredths * kBoldPercent / 100;
    return hundredths;
}

}  // namespace

void TextWidth::Runs::add(long long hundredths) { open = capped(open, hundredths); }

void TextWidth::Runs::cut() {
    if (broken) inner = std::max(inner, open);
    else first = open;
    broken = true;
    open = 0;
}

void TextWidth::Runs::then(const Runs& after) {
    if (!after.broken) {
        open = capped(open, after.open);
        return;
    }
    const long long joined = capped(open, after.first);
    if (broken) {
        inner = std::max({inner, joined, after.inner});
    } else {
        first = joined;
        inner = after.inner;
    }
    broken = true;
    open = after.open;
}

long long TextWidth::Runs::widest() const { return broken ? std::max({first, inner, open}) : open; }

void TextWidth::letter(int permille, const ShownFont& font) { add(letter_hundredths(permille, font)); }

void TextWidth::codepoint(std::uint32_t cp, const ShownFont& font) {
    if (cp < 0x80) {
        if (cp == ' ') blank(font);
        else if (cp == '\t') spacer(kTabPermille, font);
        else if (cp > ' ' && cp < 0x7f) letter(kPermille[cp - ' '], font);
        return;
    }
    if (cp1250_byte(cp) != 0) return letter(kOtherPermille, font);
    // Unicode units: a surrogate pair counts twice, each from the wide blocks on
    std::uint32_t units[2];
    const int n = utf16_units(cp, units);
    for (int k = 0; k < n; ++k) letter(units[k] >= 0x2E80 ? kWidePermille : kOtherPermille, font);
}

void TextWidth::text(std::string_view utf8, const ShownFont& font) {
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c > ' ' && c < 0x7f) {   // a printable letter, the most of any text
            add(letter_hundredths(kPermille[c - ' '], font));
            ++i;
            continue;
        }
        codepoint(next_codepoint(utf8, i), font);
    }
}

void TextWidth::blank(const ShownFont& font) {
    words_.cut();
    lines_.add(letter_hundredths(kBlankPermille, font));
}

void TextWidth::spacer(int permille, const ShownFont& font) {
    words_.cut();
    letter(permille, font);
}

void TextWidth::room(long long twips) { add(std::min(twips, kHundredthsMax / 100) * 100); }

void TextWidth::line_end() {
    lines_.cut();
    words_.cut();
}

void TextWidth::then(const TextWidth& after) {
    lines_.then(after.lines_);
    words_.then(after.words_);
}

int TextWidth::line_twips() const { return static_cast<int>(lines_.widest() / 100); }
int TextWidth::word_twips() const { return static_cast<int>(words_.widest() / 100); }

TextWidth text_width(std::string_view utf8, const ShownFont& font) {
    TextWidth w;
    w.text(utf8, font);
    return w;
}
