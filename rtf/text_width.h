// How wide written text shows: the measure the writer keeps of what it
// writes, so that a table's columns are as wide as their cells' text.
// Letters are measured by their shape in a Times face (what readers show
// for the body font), in the size, weight and script the text is written
// in; a measure of one piece of text joins the measure of the text before it
// as the piece joins the text.
#pragma once

#include <cstdint>
#include <string_view>

constexpr int kShownBodySize = 24;   // \fs of the body font as written: 12 pt

// The font a reader shows text in, as far as its width goes.
struct ShownFont {
    int size = kShownBodySize;   // half points, as \fs writes them
    bool fixed = false;          // the typewriter font
    bool bold = false;
    bool script = false;         // raised or lowered: readers show it at two thirds of size
    bool operator==(const ShownFont&) const = default;
};

// Thousandths of the font size that a letter takes.
constexpr int kBlankPermille = 250;
constexpr int kOtherPermille = 500;   // a letter past ASCII
constexpr int kWidePermille = 1000;   // ... from the CJK blocks on
constexpr int kTabPermille = 1500;    // a tab, as far as a cell's text goes

class TextWidth {
public:
    // One letter of permille thousandths of the font size.
    void letter(int permille, const ShownFont& font);
    // One character as the text escaper writes it (a code point past the
    // code page as one or two Unicode units, each counted).
    void codepoint(std::uint32_t cp, const ShownFont& font);
    // UTF-8 text as the text escaper writes it: blanks end words, a tab is
    // a tab, control characters show nothing.
    void text(std::string_view utf8, const ShownFont& font);
    // A blank between words: a line may break at it.
    void blank(const ShownFont& font);
    // A space that ends a word and starts the next one's width (a tab, an
    // em space: the way to the next word counts with it).
    void spacer(int permille, const ShownFont& font);
    // Room of a fixed width (a picture).
    void room(long long twips);
    // A line break.
    void line_end();
    // The text measured by after, written after this.
    void then(const TextWidth& after);

    // Twips of the longest line.
    int line_twips() const;
    // Twips of the widest word (a run between blanks and line ends).
    int word_twips() const;
    bool empty() const { return *this == TextWidth{}; }
    bool operator==(const TextWidth&) const = default;

private:
    // One dimension, lines or words, in hundredths of a twip: a run open at
    // the end (open); once a break has been met, the run before the first
    // break (first) and the widest between breaks (inner).
    struct Runs {
        bool broken = false;
        long long first = 0, inner = 0, open = 0;
        void add(long long hundredths);
        void cut();
        void then(const Runs& after);
        long long widest() const;
        bool operator==(const Runs&) const = default;
    };
    Runs lines_, words_;
    void add(long long hundredths) {
        lines_.add(hundredths);
        words_.add(hundredths);
    }
};

// The measure of utf8 in font.
TextWidth text_width(std::string_view utf8, const ShownFont& font = {});
