/*
 * Checks how spacing, size and style commands are turned into RTF and how they change the current
 * font, Curfnt_S. Most tests pass a line through tr and compare the text; the font tests also look
 * at Curfnt_S afterwards. That font is global and outlives a line: a change at brace depth 0 stays
 * in force for later text and formulas, while one inside braces ends with its group. Loops over
 * cases therefore call set_pass_fonts to start each case from the same font.
 */
#include <gtest/gtest.h>

#include "translator_fixture.h"

#include <cstring>
#include <string>

#include "inline/engine.h"
#include "output/fonts.h"
#include "state/options.h"

namespace {

const std::string F = "\\f53\\fs24\\lang1050";   // the current font of a Croatian pass

// Adds nothing to TranslatorTest; it only gives these tests a suite name of their own.
class Spacing : public TranslatorTest {};

struct SpaceCase {
    const char* in;
    const char* want;
};

TEST_F(Spacing, SpacingCommandsTakeTheirArgument) {
    const SpaceCase cases[] = {
        {"a\\vspace{1cm}b ", "a\\par \\par b "},
        {"\\vspace*{2mm} x ", "\\par \\par  x "},
        {"a\\hspace{1cm}b ", "a  b "},
        {"\\hspace*{\\fill}b ", "  b "},
        {"\\vspace 2cm ", "\\par \\par vspace 2cm "},        // no "{": only the backslash goes
        {"\\hspace x ", "  hspace x "},
        {"\\vspace{1cm x ", "\\par \\par "},                 // unclosed: the rest of the line goes
        {"\\vspace x {y} z ", "\\par \\par  z "},            // the next group on the line is taken
    };
    for (const SpaceCase& c : cases) EXPECT_EQ(c.want, tr(c.in)) << "[" << c.in << "]";
}

// The group opened by \hfill is closed at the end of the line, so right alignment does not run on.
// Of the two blanks after \qr, one ends the control word and the other comes from the source.
TEST_F(Spacing, HfillRightAlignsTheRestOfTheLine) {
    EXPECT_EQ("Zagreb, {\\qr  1. 1. 2000. }", tr("Zagreb, \\hfill 1. 1. 2000. "));
    mathfl_int = 1;   // in every mode
    EXPECT_EQ("{\\qr  x }", tr("\\hfill x "));
}

// size holds the digits that follow \fs, which RTF counts in half-points: "24" is 12 points.
struct SizeCase {
    const char* cmd;
    const char* size;
};

TEST_F(Spacing, SizeCommandsSetTheCurrentFontAtDepthZero) {
    const SizeCase cases[] = {
        {"\\tiny", "8"},    {"\\scriptsize", "12"}, {"\\footnotesize", "16"}, {"\\small", "20"},
        {"\\normalsize", "24"}, {"\\large", "30"}, {"\\Large", "36"},         {"\\LARGE", "44"},
        {"\\huge", "52"},   {"\\Huge", "60"},
    };
    for (const SizeCase& c : cases) {
        set_pass_fonts();
        const std::string font = std::string("\\f53\\fs") + c.size + "\\lang1050";
        EXPECT_EQ(font + " x ", tr(std::string(c.cmd) + " x ")) << c.cmd;
        EXPECT_EQ(font, Curfnt_S) << c.cmd;

        // The same command inside braces writes the same keywords but must leave Curfnt_S at the
        // pass font.
        set_pass_fonts();
        EXPECT_EQ("{" + font + " x} ", tr(std::string("{") + c.cmd + " x} ")) << c.cmd;
        EXPECT_EQ(F, Curfnt_S) << c.cmd << " inside braces";
    }
}

TEST_F(Spacing, EnglishSizesCarryNoLanguage) {
    lang_S[0] = '\0';
    // The pass fonts are rebuilt after lang_S is emptied, because the language keyword is part of
    // the font string.
    set_pass_fonts();
    EXPECT_EQ("\\f53\\fs30 {\\i\\f53\\fs30 x} ", tr("\\large $x$ "));
    EXPECT_EQ("\\f21\\fs24 y ", tr("\\tt y "));
}

TEST_F(Spacing, LaterFormulasOpenWithTheCurrentFont) {
    EXPECT_EQ("\\f53\\fs30\\lang1050 ", tr("\\large "));
    EXPECT_EQ("{\\i\\f53\\fs30\\lang1050 x} ", tr("$x$ "));
}

struct StyleCase {
    const char* in;
    std::string want;
    std::string font_after;
};

// \bf and \em put their keyword in front of the current font, so \bf \em gives \i\b and then the
// font. Sizes and \tt replace the whole string, which is why an earlier style disappears. In the
// last case the unmatched brace takes the depth to -1, so the second \bf is written out but not
// kept.
TEST_F(Spacing, StyleCommandsBuildOnTheCurrentFont) {
    const std::string bold = "\\b" + F;
    const StyleCase cases[] = {
        {"\\bf x ", bold + " x ", bold},
        {"\\em x ", "\\i" + F + " x ", "\\i" + F},
        {"\\bf \\em x ", bold + " \\i" + bold + " x ", "\\i" + bold},
        {"\\bf \\normalsize x ", bold + " " + F + " x ", F},          // a size drops the style
        {"\\Huge \\tt x ", "\\f53\\fs60\\lang1050 \\f21\\fs24\\lang1050 x ", "\\f21\\fs24\\lang1050"},
        {"\\tt \\bf x ", "\\f21\\fs24\\lang1050 \\b\\f21\\fs24\\lang1050 x ", "\\b\\f21\\fs24\\lang1050"},
        {"{\\bf x} ", "{" + bold + " x} ", F},
        {"\\smallskip ", "\\f53\\fs20\\lang1050skip ", "\\f53\\fs20\\lang1050"},   // prefix match
        {"\\ttfamily ", "\\f21\\fs24\\lang1050family ", "\\f21\\fs24\\lang1050"},
        {"\\bfseries} \\bf x ", bold + "series} " + "\\b" + bold + " x ", bold},   // depth -1 at the second
    };
    for (const StyleCase& c : cases) {
        set_pass_fonts();
        EXPECT_EQ(c.want, tr(c.in)) << "[" << c.in << "]";
        EXPECT_EQ(c.font_after, Curfnt_S) << "[" << c.in << "]";
    }
}

// Each tr call is a separate line, yet the second \bf adds to the first and the keyword is
// doubled.
TEST_F(Spacing, CurrentFontLastsOverLaterLines) {
    EXPECT_EQ("\\b" + F + " ", tr("\\bf "));
    EXPECT_EQ("{\\i\\b" + F + " x} ", tr("$x$ "));
    EXPECT_EQ("\\b\\b" + F + " ", tr("\\bf "));
    EXPECT_EQ("\\b\\b" + F, Curfnt_S);
}

// Some 500 "\bf" at depth 0 would take the font past a fixed string: it stops
// growing there, while each command still writes its keyword.
TEST_F(Spacing, CurrentFontNeverOutgrowsAFixedString) {
    std::string many;
    for (int i = 0; i < 600; ++i) many += "\\bf ";
    std::string out = many;
    slovix(out);
    EXPECT_EQ(0u, out.find("\\b" + F + " \\b\\b" + F + " "));
    // F has 18 characters and each keyword 2, so (1024 - 18) / 2 = 503 keywords fit, for a length
    // of exactly 1024. The 600 commands go well past that point.
    const std::size_t longest = (1024 - F.size()) / 2;   // "\b" keywords that still fit
    EXPECT_EQ(2 * longest + F.size(), std::strlen(Curfnt_S));
    std::string want;
    for (std::size_t i = 0; i < longest; ++i) want += "\\b";
    want += F;
    EXPECT_EQ(want, Curfnt_S);

    // The same over many lines, and through a fixed-string line.
    set_pass_fonts();
    // Here the font grows by one keyword per line, so the limit must also hold for what earlier
    // lines left behind.
    for (int i = 0; i < 600; ++i) {
        FixedStr line;
        copy_fixed(line, "\\em ");
        slovix(line);
    }
    EXPECT_LE(std::strlen(Curfnt_S), 1024u);
    EXPECT_EQ(0, std::strncmp(Curfnt_S, "\\i\\i\\i", 6));
    // The string must still end in the complete font: growth stops before a keyword that does not
    // fit, and the tail is not cut off.
    EXPECT_EQ(F, std::string(Curfnt_S).substr(std::strlen(Curfnt_S) - F.size()));
}

}  // namespace
