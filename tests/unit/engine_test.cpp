#include <gtest/gtest.h>

#include "translator_fixture.h"

#include <cstring>
#include <string>

#include "inline/engine.h"
#include "output/fonts.h"
#include "state/options.h"

namespace {

const std::string F = "\\f53\\fs24\\lang1050";   // the current font of a Croatian pass
const std::string TT = "{\\f21\\fs24\\lang1050 "; // what \verb opens

class Engine : public TranslatorTest {};

TEST_F(Engine, LinesWithoutConstructsComeBackUnchanged) {
    const LineCase cases[] = {
        {"", ""},
        {" ", " "},
        {"Dobar dan ", "Dobar dan "},
        {"x^2 a_b & 3.14 \\alpha ", "x^2 a_b & 3.14 \\alpha "},   // no math mode: all text
        {"\\{a\\} ", "\\{a\\} "},
        {"a-b 50% ", "a-b 50% "},
    };
    for (const LineCase& c : cases) EXPECT_EQ(c.want, tr(c.in)) << "[" << c.in << "]";
}

TEST_F(Engine, ReplacementsAreSplicedInAndNeverRescanned) {
    const LineCase cases[] = {
        {"a\\v{c}b ", "a\\'e8b "},
        {"x\\\\y ", "x\\par \\par y "},                      // the "\par" put in is not a command
        {"\\v{c}\\v{s}\\v{z} ", "\\'e8\\'9a\\'9e "},         // back to back
        {"--- ", "-- "},                                      // the scan goes on after the "-"
        {"\\backslash verb ", "\\\\verb "},                   // the escaped backslash is not rescanned
        {"~\\~~ ", " ~  "},
        {"\\end{itemize}x ", " x "},                          // a shorter replacement
    };
    for (const LineCase& c : cases) EXPECT_EQ(c.want, tr(c.in)) << "[" << c.in << "]";
}

TEST_F(Engine, FlagsHoldTheirValuesAfterTheCall) {
    nonumb_int = 1;
    EXPECT_EQ("x ", tr("x "));
    EXPECT_EQ(0, nonumb_int);                 // cleared at the start of every call

    EXPECT_EQ("{\\i" + F + " x ", tr("$x "));
    EXPECT_EQ(1, mathfl_int);                 // an open formula holds for the next line
    EXPECT_EQ("y} z ", tr("y$ z "));
    EXPECT_EQ(0, mathfl_int);

    EXPECT_EQ("{\\par\\par \\i" + F + "  a ", tr("\\[ a "));
    EXPECT_EQ(1, mathfl_int);
    EXPECT_EQ("}2{\\i b\\par\\par }  ", tr("2b\\] "));
    EXPECT_EQ(0, mathfl_int);
}

// Only unescaped braces of the input count; depth 0 is where fonts stick.
TEST_F(Engine, BraceDepthDecidesWhereAFontCommandSticks) {
    const std::string bold = "\\b" + F;
    EXPECT_EQ("{" + bold + " a ", tr("{\\bf a "));
    EXPECT_EQ(F, Curfnt_S);                   // depth 1

    // The next line starts at 0: its "}" takes it to -1.
    EXPECT_EQ("b} " + bold + " c ", tr("b} \\bf c "));
    EXPECT_EQ(F, Curfnt_S);

    EXPECT_EQ(bold + " x} ", tr("\\bf x} "));
    EXPECT_EQ(bold, Curfnt_S);                // before the "}": depth 0
}

TEST_F(Engine, BracesThatAreNotInputDoNotCount) {
    // "$" writes a "{" into the output; escaped braces are not counted either.
    EXPECT_EQ("{\\i" + F + " x} \\{" + "\\b" + F + " y ", tr("$x$ \\{\\bf y "));
    EXPECT_EQ("\\b" + F, Curfnt_S);
}

TEST_F(Engine, EmphIsTakenByTheEmCommand) {
    EXPECT_EQ("\\i" + F + "ph{x} ", tr("\\emph{x} "));
    EXPECT_EQ("\\i" + F, Curfnt_S);
}

TEST_F(Engine, VerbTextRunsAcrossLines) {
    EXPECT_EQ("a " + TT + "x\\{y\\\\ ", tr("a \\verb|x{y\\ "));
    EXPECT_EQ(1, verbfl_int);
    EXPECT_EQ('|', verbc);
    // Nothing but the delimiter and the three escapes act in verb mode.
    EXPECT_EQ("$~\\}--}\\'e8 ", tr("$~}--|\\v{c} "));
    EXPECT_EQ(0, verbfl_int);
    EXPECT_EQ(0, verbc);
    EXPECT_EQ(0, mathfl_int);
}

TEST_F(Engine, VerbDelimitedByTheTrailingBlankSkipsTheLeadingBlank) {
    // "\verb" last on a body line takes the line's trailing blank as delimiter.
    EXPECT_EQ("x " + TT, tr("x \\verb "));
    EXPECT_EQ(1, verbfl_int);
    EXPECT_EQ(' ', verbc);
    // The blank in front of the working line is not the delimiter.
    EXPECT_EQ("ab}cd ", tr("ab cd "));
    EXPECT_EQ(0, verbfl_int);
}

TEST_F(Engine, FastPathAgreesWithTheFullTestsInEveryMode) {
    // The same text in text mode, in an equation and with math mode on.
    const std::string text = "a_b c^d 7 & x ";
    EXPECT_EQ(text, tr(text));

    eqfl_int = 1;
    EXPECT_EQ("a{" + F + "\\sub b} c{" + F + "\\super d} 7 & x ", tr(text));
    eqfl_int = 0;

    mathfl_int = eqnfl_int = 1;
    EXPECT_EQ("a{" + F + "\\sub b} c{" + F + "\\super d} }7{\\i   x ", tr(text));
}

TEST_F(Engine, LongLinesAreTranslatedWhole) {
    std::string in;
    for (int i = 0; i < 600; ++i) in += "\\v{c}";     // 3000 characters
    std::string want;
    for (int i = 0; i < 600; ++i) want += "\\'e8";
    EXPECT_EQ(want, tr(in));

    // Each "\\" grows the line by eight characters.
    std::string breaks(2000, '\\');
    std::string out = tr(breaks);
    EXPECT_EQ(1000u * 10u, out.size());
    EXPECT_EQ(0u, out.find("\\par \\par \\par \\par "));
}

TEST_F(Engine, FixedStringResultIsCutTo1024) {
    FixedStr line;
    std::string in;
    for (int i = 0; i < 200; ++i) in += "$x$";   // every formula grows by 21 characters
    copy_fixed(line, in);
    slovix(line);
    EXPECT_EQ(1024u, std::strlen(line));
    const std::string group = "{\\i" + F + " x}";
    EXPECT_EQ(0, std::strncmp(line, (group + group).c_str(), 2 * group.size()));
    EXPECT_EQ(0, mathfl_int);
}

TEST_F(Engine, HfillClosesItsGroupAtTheEndOfTheLine) {
    EXPECT_EQ("a {\\qr  b c }", tr("a \\hfill b c "));
    // Whatever follows, a font command included, lands inside the group.
    EXPECT_EQ("{\\qr  \\b" + F + " x }", tr("\\hfill \\bf x "));
    EXPECT_EQ("\\b" + F, Curfnt_S);
}

}  // namespace
