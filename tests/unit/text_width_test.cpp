#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "driver/run.h"
#include "extended/bibliography/citations.h"
#include "extended/engine/translator.h"
#include "extended/translate.h"
#include "rtf/text_width.h"
#include "state/options.h"

namespace {

ShownFont font_of(int size, bool bold = false, bool fixed = false, bool script = false) {
    ShownFont f;
    f.size = size;
    f.bold = bold;
    f.fixed = fixed;
    f.script = script;
    return f;
}

// "o" is half the font size wide, a tenth more for other readers' fonts:
// 132 twips at 12 pt; bold a little wider still.
TEST(TextWidth, LettersByShapeSizeAndWeight) {
    struct Case {
        const char* text;
        ShownFont font;
        int want;
    };
    const Case cases[] = {
        {"", {}, 0},
        {"o", {}, 132},
        {"oo", {}, 264},
        {"ii", {}, 146},                              // narrow letters
        {"MM", {}, 469},                              // wide ones
        {"o", font_of(24, true), 147},
        {"o", font_of(48), 264},                      // the size it is written in
        {"oo", font_of(12), 132},
        {"ii", font_of(24, false, true), 316},        // the typewriter font: 600 thousandths a letter
        {"o", font_of(24, false, false, true), 88},   // raised or lowered: two thirds of the size
        {"\xc5\xa0", {}, 132},                        // Š: one letter past ASCII
        {"\xe2\x80\x94", {}, 132},                    // an em dash as the code page writes it
        {"\xe4\xb8\xad", {}, 264},                    // CJK: as wide as the font size
        {"\xf0\x9d\x91\xa5", {}, 528},                // beyond U+FFFF: two Unicode units
        {"a\x01\x7f", {}, 117},                       // control characters show nothing
    };
    for (const Case& c : cases) EXPECT_EQ(c.want, text_width(c.text, c.font).line_twips()) << c.text;
}

// A measure of text written in pieces: the text's string with '\n' for a
// line break, cut at each place and joined again, measures as the whole.
TextWidth measured(std::string_view text) {
    TextWidth w;
    for (char c : text) {
        if (c == '\n') w.line_end();
        else if (c == '\t') w.spacer(kTabPermille, {});
        else w.codepoint(static_cast<unsigned char>(c), {});
    }
    return w;
}

TEST(TextWidth, PiecesJoinAsTheirTextDoes) {
    const char* texts[] = {"oo oooo", "ooo\no", "o\noooo\noo", "a b\n\nccc dd\ne", " lead and trail ",
                           "one\ttwo", "\n\n", "w\nw w w w w w w\nw"};
    for (const char* text : texts) {
        const std::string_view whole(text);
        const TextWidth all = measured(whole);
        for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
            for (std::size_t cut2 = cut; cut2 <= whole.size(); ++cut2) {
                TextWidth joined = measured(whole.substr(0, cut));
                joined.then(measured(whole.substr(cut, cut2 - cut)));
                joined.then(measured(whole.substr(cut2)));
                EXPECT_EQ(all.line_twips(), joined.line_twips()) << text << " cut at " << cut << "," << cut2;
                EXPECT_EQ(all.word_twips(), joined.word_twips()) << text << " cut at " << cut << "," << cut2;
            }
        }
    }
}

TEST(TextWidth, LinesAndWords) {
    EXPECT_EQ(396, measured("ooo\no").line_twips());          // the longest line counts
    EXPECT_EQ(528, measured("o\noooo").line_twips());
    EXPECT_EQ(264 + 66 + 528, measured("oo oooo").line_twips());   // a blank is a quarter of the size
    EXPECT_EQ(528, measured("oo oooo").word_twips());         // words part at blanks ...
    EXPECT_EQ(528, measured("oooo\noo").word_twips());        // ... and at line ends
    EXPECT_EQ(396 + 264, measured("oo\too").word_twips());    // the way a tab goes counts with the next word
    TextWidth nbsp;
    nbsp.text("oo\xc2\xa0oo", {});                             // a no-break space joins its words
    EXPECT_EQ(nbsp.line_twips(), nbsp.word_twips());
}

TEST(TextWidth, RoomAndBounds) {
    TextWidth picture;
    picture.room(1134);
    EXPECT_EQ(1134, picture.line_twips());
    picture.text("o", {});
    EXPECT_EQ(1266, picture.line_twips());
    TextWidth huge;
    huge.room(1LL << 40);
    huge.room(1LL << 40);
    EXPECT_EQ(1 << 24, huge.line_twips());
    EXPECT_EQ(1 << 24, text_width(std::string(200000, 'W'), font_of(400)).line_twips());
    EXPECT_TRUE(TextWidth{}.empty());
}

// What the extended translator measures of a cell's text as it writes it:
// the text in the format it shows in, not what it leaves out of sight.
class CellMeasure : public ::testing::Test {
protected:
    void SetUp() override {
        reset_all_state();
        reset_x_state();
        Pass_int = 2;
    }
    void TearDown() override { reset_all_state(); }
    static TextWidth cell(std::string_view latex) {
        CharStream none(nullptr);
        Translator t(none, false, true);
        return t.cell_piece(latex).width;
    }
};

TEST_F(CellMeasure, WhatTheCellShows) {
    const ShownFont script = font_of(24, false, false, true);
    struct Case {
        const char* latex;
        TextWidth want;
    };
    const Case cases[] = {
        {"o", text_width("o")},
        {"o ", text_width("o")},                                 // the blank a piece ends in is taken off
        {"\\textbf{o}", text_width("o", font_of(24, true))},
        {"{\\Large o}", text_width("o", font_of(34))},
        {"\\texttt{ii}", text_width("ii", font_of(24, false, true))},
        {"\\emph{o} o", text_width("o o")},
        {"o\\textsuperscript{2}", [&] {
             TextWidth w = text_width("o");
             w.then(text_width("2", script));
             return w;
         }()},
        {"o\\footnote{a long note that shows at the page's foot}", [&] {
             TextWidth w = text_width("o");
             w.letter(333, script);                               // the mark alone
             return w;
         }()},
        {"\\href{https://example.org/a/long/address}{o}", text_width("o")},
        {"\\url{ab}", text_width("ab", font_of(24, false, true))},
        {"\\label{x}o", text_width("o")},                         // a bookmark takes no room
    };
    for (const Case& c : cases) {
        const TextWidth got = cell(c.latex);
        EXPECT_EQ(c.want.line_twips(), got.line_twips()) << c.latex;
        EXPECT_EQ(c.want.word_twips(), got.word_twips()) << c.latex;
    }
}

// A citation's label was measured where its entry was made, with what stands around it.
TEST_F(CellMeasure, CitationsWithTheirLabels) {
    bib_add("knuth", "Knu84", [](std::string_view latex) { return text_piece(latex, {}); });
    bib_add("lamport", "");
    EXPECT_EQ(text_width("[Knu84, 2]").line_twips(), cell("\\cite{knuth,lamport}").line_twips());
    EXPECT_EQ(text_width("[see Knu84, p. 3]").line_twips(), cell("\\cite[see][p. 3]{knuth}").line_twips());
}

TEST_F(CellMeasure, FormulasAsTheirTextShows) {
    // x italic at the body size, its script at two thirds
    TextWidth x2 = text_width("x");
    x2.then(text_width("2", font_of(24, false, false, true)));
    EXPECT_EQ(x2.line_twips(), cell("$x^2$").line_twips());
    // a sign's Unicode letter counts once, whatever its fallback ("->" for an arrow)
    EXPECT_EQ(text_width("\xe2\x86\x92").line_twips(), cell("$\\to$").line_twips());
    // a fraction set on the line: a/b
    EXPECT_EQ(text_width("a/b").line_twips(), cell("$\\frac{a}{b}$").line_twips());
    // text in a formula in the formula's font
    EXPECT_EQ(text_width("o").line_twips(), cell("$\\text{o}$").line_twips());
    EXPECT_EQ(text_width("o", font_of(24, true)).line_twips(), cell("$\\textbf{o}$").line_twips());
}

}  // namespace
