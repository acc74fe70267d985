#include <gtest/gtest.h>

#include "translator_fixture.h"

#include <string>

#include "driver/fonts.h"
#include "driver/options.h"
#include "driver/passes.h"
#include "inline/engine.h"

namespace {

// The SYMBOL field of a Symbol-font code, piece by piece.
std::string field(int code) {
    return "{\\f52\\fs24\\lang1050 {\\field{\\*\\fldinst SYMBOL " + std::to_string(code) +
           " \\\\f \"Symbol\" \\\\s 12}{\\fldrslt\\f1\\fs24}}}";
}

class Chars : public TranslatorTest {};

TEST_F(Chars, AccentFormsBecomeCodePage1250Escapes) {
    const LineCase cases[] = {
        {"\\v c", "\\'e8"}, {"\\v C", "\\'c8"}, {"\\v s", "\\'9a"}, {"\\v S", "\\'8a"},
        {"\\v z", "\\'9e"}, {"\\v Z", "\\'8e"}, {"\\' c", "\\'e6"}, {"\\' C", "\\'c6"},
        {"\\dj ", "\\'f0"}, {"\\Dj ", "\\'d0"},
        {"\\v{c}", "\\'e8"}, {"\\v{C}", "\\'c8"}, {"\\v{s}", "\\'9a"}, {"\\v{S}", "\\'8a"},
        {"\\v{z}", "\\'9e"}, {"\\v{Z}", "\\'8e"}, {"\\'{c}", "\\'e6"}, {"\\'{C}", "\\'c6"},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ("a" + c.want + "b ", tr(std::string("a") + c.in + "b ")) << c.in;
        mathfl_int = 1;   // the same in math mode
        EXPECT_EQ(c.want + "x ", tr(std::string(c.in) + "x ")) << c.in << " in math";
        mathfl_int = 0;
    }
}

TEST_F(Chars, AccentFormsNeedTheirExactSpelling) {
    const LineCase cases[] = {
        {"\\vc ", "\\vc "},            // no blank
        {"\\v  c ", "\\v  c "},        // two blanks
        {"\\'c ", "\\'c "},
        {"\\v{ c} ", "\\v{ c} "},
        {"\\dja ", "\\dja "},
        {"\\dj{} ", "\\dj{} "},
        {"\\dj a ", "\\'f0a "},        // the blank is taken with it
        {"\\v{x} ", "\\v{x} "},
    };
    for (const LineCase& c : cases) EXPECT_EQ(c.want, tr(c.in)) << "[" << c.in << "]";
}

TEST_F(Chars, TiesEscapesAndDashes) {
    const LineCase cases[] = {
        {"a~b ", "a b "},
        {"a\\~b ", "a~b "},
        {"50\\% ", "50% "},
        {"a--b ", "a-b "},
        {"a---b ", "a--b "},
        {"a----b ", "a--b "},
        {"a-b ", "a-b "},
        {"\\$x$ ", "\\{\\i\\f53\\fs24\\lang1050 x} "},   // no escape: the "$" opens math
    };
    for (const LineCase& c : cases) EXPECT_EQ(c.want, tr(c.in)) << "[" << c.in << "]";
    EXPECT_EQ(0, mathfl_int);
}

TEST_F(Chars, TieInMathAndInVerbText) {
    mathfl_int = 1;
    EXPECT_EQ("a b ", tr("a~b "));
    mathfl_int = 0;
    verbfl_int = 1;
    verbc = '|';
    EXPECT_EQ("a~b}  ", tr("a~b|~ "));
}

TEST_F(Chars, CircIsTheDegreeFieldInTextAndMath) {
    EXPECT_EQ("90" + field(176) + " ", tr("90\\circ "));
    mathfl_int = 1;
    EXPECT_EQ("x" + field(176) + " ", tr("x\\circ "));
}

TEST_F(Chars, LineBreakEndsTheParagraphOnceInEquations) {
    EXPECT_EQ("a \\par \\par b ", tr("a \\\\b "));
    eqfl_int = 1;
    EXPECT_EQ("a \\par b ", tr("a \\\\b "));
    // Three backslashes: the pair, then a lone backslash that stays.
    eqfl_int = 0;
    EXPECT_EQ("\\par \\par \\x ", tr("\\\\\\x "));
}

}  // namespace
