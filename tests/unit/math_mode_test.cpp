/*
 * Drives the formula side of the inline translator and compares the RTF it writes character for
 * character. Some lines start as text and switch math on with "$"; others go through in_math,
 * which raises mathfl_int first and calls slovix directly. The flag outlives a line, so a formula
 * can run on into the next one, and tests that mix both modes put it back by hand. Expected
 * strings are built from the small helpers at the top, which hold the font, size and language
 * words in one place.
 */
#include <gtest/gtest.h>

#include "translator_fixture.h"

#include <string>

#include "inline/engine.h"
#include "inline/math_mode.h"
#include "output/fonts.h"
#include "state/options.h"

namespace {

// The language word is part of these strings, so a check made with lang_S empty has to spell its
// result out.
const std::string F = "\\f53\\fs24\\lang1050";      // the current font of a Croatian pass
const std::string OPEN = "{\\i" + F + " ";           // what "$" opens
const std::string SYM = "{\\f1\\fs24\\lang1050 ";    // opens a Greek letter

// The doubled backslashes reach RTF as escaped ones, so the field instruction itself reads \f
// "Symbol" \s 12. That size is in points and \fs24 in half points, so the helper fits only
// formulas of that one size.
std::string field(int code) {
    return "{\\f52\\fs24\\lang1050 {\\field{\\*\\fldinst SYMBOL " + std::to_string(code) +
           " \\\\f \"Symbol\" \\\\s 12}{\\fldrslt\\f1\\fs24}}}";
}
// The first brace closes the italic group around the sign and the last one opens another, so the
// string is unbalanced by itself and fits only inside an open formula.
std::string wrapped(int code) { return "}" + field(code) + "{\\i "; }
std::string letter(char c) { return SYM + c + "}"; }

class MathMode : public TranslatorTest {
protected:
    // The line translated with math mode already on, as inside a formula.
    static std::string in_math(std::string line) {
        // Raised for each line, since a "$" in an earlier one may have cleared it. It stays up
        // afterwards; slovix rewrites its argument in place, here the by-value copy.
        mathfl_int = 1;
        slovix(line);
        return line;
    }
};

// The order of the calls matters: "a $x " leaves the flag at 1, the next line therefore starts
// inside the formula, and the "$" of "y$" ends it, so the last \alpha stays as typed.
TEST_F(MathMode, DollarsOpenAndCloseItalicGroups) {
    EXPECT_EQ(OPEN + "x} ", tr("$x$ "));
    EXPECT_EQ(OPEN + "a} i " + OPEN + "b} ", tr("$a$ i $b$ "));
    EXPECT_EQ(OPEN + "a + b = c} ", tr("$a + b = c$ "));          // blanks and operators stay
    EXPECT_EQ(0, mathfl_int);
    // The first two dollars open and close an empty group, so \alpha stands in text and is not
    // translated.
    EXPECT_EQ(OPEN + "}\\alpha" + OPEN + "} ", tr("$$\\alpha$$ "));   // a doubled pair is empty
    EXPECT_EQ(0, mathfl_int);
    EXPECT_EQ("a " + OPEN + "x ", tr("a $x "));
    EXPECT_EQ(1, mathfl_int);
    EXPECT_EQ(letter('a') + " ", tr("\\alpha "));                 // the formula goes on
    EXPECT_EQ("y} \\alpha ", tr("y$ \\alpha "));
    EXPECT_EQ(0, mathfl_int);

    lang_S[0] = '\0';
    set_pass_fonts();
    EXPECT_EQ("{\\i\\f53\\fs24 x} ", tr("$x$ "));
}

// A number closes the italic group, is written plain and opens italics again. In "x12" the 1
// follows a letter and stays italic, while the 2 follows a digit and is set upright.
TEST_F(MathMode, NumbersAreSetUpright) {
    const LineCase cases[] = {
        {"2x ", "}2{\\i x "},
        {"x2 ", "x2 "},                       // part of a name
        {"x12 ", "x1}2{\\i  "},               // only the character before counts
        {"3.14 ", "}3.14{\\i  "},
        {"1.2.3 ", "}1.2.3{\\i  "},
        {"a+10 ", "a+}10{\\i  "},
        {"\\alpha2 ", letter('a') + "}2{\\i  "},
        {"(0) ", "(}0{\\i ) "},
    };
    for (const LineCase& c : cases) EXPECT_EQ(c.want, in_math(c.in)) << "[" << c.in << "]";
    mathfl_int = 0;
    EXPECT_EQ("2x ", tr("2x "));
}

// Text mode has to be checked first, because in_math leaves the flag up. Names match as prefixes:
// \alphabet gives the letter for \alpha, then "bet".
TEST_F(MathMode, GreekNamesOnlyInMath) {
    EXPECT_EQ("\\alpha \\Omega ", tr("\\alpha \\Omega "));
    EXPECT_EQ(letter('a') + " " + letter('W') + " ", in_math("\\alpha \\Omega "));
    EXPECT_EQ(letter('f') + letter('F') + letter('y') + letter('Y'), in_math("\\phi\\Phi\\psi\\Psi"));
    EXPECT_EQ(letter('a') + "bet", in_math("\\alphabet"));
    EXPECT_EQ(field(193) + field(194) + field(177) + field(187), in_math("\\Im\\Re\\pm\\approx"));
}

// Longer names must win over their prefixes: \sinh may not be read as \sin with an h after it.
TEST_F(MathMode, FunctionNamesAreUpright) {
    const char* names[] = {"sinh", "cosh", "tanh", "sin", "cos", "exp", "log",
                           "ln",   "tan",  "arcsin", "arccos", "arctan"};
    for (const char* name : names)
        EXPECT_EQ(std::string("}") + name + "{\\i  x", in_math(std::string("\\") + name + " x")) << name;
    EXPECT_EQ("}sinh{\\i x", in_math("\\sinhx"));
}

struct SymbolCase {
    const char* name;
    // True where the sign closes the italic group and opens a new one, false where its field
    // stands inside the italics.
    int code;
    bool wrap;
};

TEST_F(MathMode, SymbolCommandsGiveFields) {
    const SymbolCase cases[] = {
        {"\\int", 242, false},        {"\\sum", 229, true},       {"\\prod", 213, true},
        {"\\rightarrow", 174, true},  {"\\leftarrow", 172, true}, {"\\Rightarrow", 222, false},
        {"\\Leftarrow", 220, false},  {"\\Leftrightarrow", 219, false},
        {"\\equiv", 186, false},      {"\\geq", 179, true},       {"\\leq", 163, true},
        {"\\times", 180, true},       {"\\propto", 181, true},    {"\\partial", 182, true},
        {"\\bullet", 183, true},      {"\\forall", 34, true},     {"\\exists", 36, true},
        {"\\Box", 127, true},         {"\\nabla", 209, true},     {"\\surd", 214, true},
        {"\\cdot", 215, true},        {"\\mid", 124, false},
    };
    for (const SymbolCase& c : cases) {
        const std::string sign = c.wrap ? wrapped(c.code) : field(c.code);
        EXPECT_EQ("a" + sign + "b", in_math(std::string("a") + c.name + "b")) << c.name;
    }
    EXPECT_EQ(field(124) + field(124) + " x", in_math("\\parallel x"));
    EXPECT_EQ(wrapped(215) + "s", in_math("\\cdots"));             // prefix match
    mathfl_int = 0;
    EXPECT_EQ("\\cdots", tr("\\cdots"));
    mathfl_int = 1;
    EXPECT_EQ(field(176), in_math("\\circ"));
}

// \left and \right each turn into one blank and the delimiter after them stays, which is why two
// blanks stand before the ")".
TEST_F(MathMode, DelimiterPrefixesAndColumnMarks) {
    EXPECT_EQ(" ( x  ) ", in_math("\\left( x \\right) "));
    EXPECT_EQ(" \\{x ", in_math("\\left\\{x "));
    EXPECT_EQ("a & b ", in_math("a & b "));
    // With this flag up the "&" goes, but the blanks on both sides of it stay.
    eqnfl_int = 1;
    EXPECT_EQ("a  b ", in_math("a & b "));
    mathfl_int = 0;
    EXPECT_EQ("a & b ", tr("a & b "));                  // the mark is a math handler
}

// The flag tells of the last line only: a line without the command sets it back to 0.
TEST_F(MathMode, NonumberSetsItsFlag) {
    EXPECT_EQ("x  ", in_math("x \\nonumber "));
    EXPECT_EQ(1, nonumb_int);
    EXPECT_EQ("x ", in_math("x "));
    EXPECT_EQ(0, nonumb_int);
}

TEST_F(MathMode, MathrmSetsItsArgumentUpright) {
    const std::string roman = "}{\\f53\\fs24\\lang1050 ";
    EXPECT_EQ(roman + "d}{\\i x ", in_math("\\mathrm{d}x "));
    EXPECT_EQ(roman + letter('a') + " 2}{\\i  ", in_math("\\mathrm{\\alpha 2} "));   // not scanned again
    EXPECT_EQ(roman + "max}{\\i  ", in_math("\\mathrm {max} "));
    // The size is read when the command is translated, so the new value shows in \fs30 at once.
    copy_fixed(Cursiz_S, "30");
    EXPECT_EQ("}{\\f53\\fs30\\lang1050 e}{\\i ", in_math("\\mathrm{e}"));
}

TEST_F(MathMode, MathrmWithoutArgumentIsReported) {
    testing::internal::CaptureStdout();
    const std::string out = in_math("\\mathrm x ");
    EXPECT_EQ("Error in \\mathrm in:  \\mathrm x \n", testing::internal::GetCapturedStdout());
    EXPECT_EQ("\\mathrm x ", out);
}

// The braces go and the argument is scanned on as formula text, so its numbers turn upright and a
// root inside a root works.
TEST_F(MathMode, SquareRootPutsItsArgumentBack) {
    const std::string root = wrapped(214);
    const LineCase cases[] = {
        {"\\sqrt{x+1} ", root + "x+}1{\\i  "},                 // the argument is formula text
        {"\\sqrt[3]{x} ", root + "x "},                          // the index is dropped
        {"\\sqrt{\\alpha} ", root + letter('a') + " "},
        {"\\sqrt{2} ", root + "}2{\\i  "},
        {"\\sqrt{\\sqrt{y}}", root + root + "y"},
        {"\\sqrt x ", "} sqrt{\\i  x "},                         // no "{" on the line
        {"\\sqrt x {y} ", root + "y "},                          // a later group is taken
        {"\\sqrt{x ", root + "x"},                              // unclosed: the last character goes
        {"\\sqrt{", root},
    };
    for (const LineCase& c : cases) EXPECT_EQ(c.want, in_math(c.in)) << "[" << c.in << "]";
    mathfl_int = 0;
    EXPECT_EQ("\\sqrt{x} ", tr("\\sqrt{x} "));
}

// A part that counts more than one term gets parentheses, unless it is a number that prints back
// exactly as typed: "1E+06" counts two and stays bare.
TEST_F(MathMode, FractionsAreWrittenWithASlash) {
    const LineCase cases[] = {
        {"\\frac{a+b}{c} ", "(a+b)/c "},
        {"\\frac{ a }{ b } ", "a/b "},
        {"\\frac{x y}{z} ", "(x y)/z "},
        {"\\frac{-1}{x} ", "(-}1{\\i )/x "},                    // -1 prints as 1: bracketed
        {"\\frac{1E+06}{x} ", "}1{\\i E+}06{\\i /x "},          // exactly as "% G" prints it
        {"\\frac{1}{2} ", "}1{\\i /}2{\\i  "},
        {"\\frac{\\frac{a}{b}}{c} ", "a/b/c "},
        {"\\frac{a}{\\alpha-b} ", "a/(" + letter('a') + "-b) "},
        {"\\frac{a{b}}{c} ", "a{b}/c "},
        {"\\frac{}{} ", "/ "},
        {"\\frac x ", "} frac{\\i  x "},                         // no "{"
        {"\\frac{a} ", "} frac{\\i {a} "},                       // no denominator
        {"\\frac{a}{b ", "a/b"},                                 // unclosed denominator
    };
    for (const LineCase& c : cases) EXPECT_EQ(c.want, in_math(c.in)) << "[" << c.in << "]";
}

// The count is one more than the blanks and the plus and minus signs: "a + b" has three of them
// and gives 4. Empty text gives 0.
TEST_F(MathMode, CountVariablesCountsTerms) {
    const struct {
        const char* text;
        int count;
    } cases[] = {{"", 0}, {"a", 1}, {"a+b", 2}, {"a + b", 4}, {"-1", 2}, {"1E+06", 2}, {"a-b c+d", 4}};
    for (const auto& c : cases) {
        // An odd start value shows a count that is added to instead of set.
        int count = -5;
        CountVariables(c.text, count);
        EXPECT_EQ(c.count, count) << "[" << c.text << "]";
    }
}

TEST_F(MathMode, LongFormulasStayWithinBounds) {
    std::string in = "$";
    for (int i = 0; i < 400; ++i) in += "\\frac{a+b}{\\sqrt{c}} ";
    in += "$";
    std::string out = tr(in);
    EXPECT_EQ(OPEN + "(a+b)/" + wrapped(214) + "c ", out.substr(0, OPEN.size() + 6 + wrapped(214).size() + 2));
    EXPECT_EQ(0, mathfl_int);

    // The same 8402 characters in a fixed buffer: the copy cuts the input, and the result fills
    // the buffer to its last usable character.
    FixedStr line;
    copy_fixed(line, in);
    slovix(line);
    EXPECT_EQ(1024u, std::string(line).size());
    EXPECT_EQ(1, mathfl_int);                   // the closing "$" was cut off with the rest
}

}  // namespace
