#include <gtest/gtest.h>

#include "translator_fixture.h"

#include <string>

#include "inline/engine.h"
#include "output/fonts.h"
#include "runtime/strings.h"
#include "state/numbering.h"
#include "state/options.h"

namespace {

const std::string F = "\\f53\\fs24\\lang1050";      // the current font of a Croatian pass
const std::string SYM = "{\\f1\\fs24\\lang1050";     // opens a Greek letter

class Commands : public TranslatorTest {};

TEST_F(Commands, FixedTextCommands) {
    const LineCase cases[] = {
        {"a\\backslash b ", "a\\\\b "},
        {"\\backslashb ", "\\backslashb "},                       // the blank is part of it
        {"\\noindent Tekst ", "  Tekst "},
        {"a\\pagebreak b ", "a\\page b "},
        {"a\\newpage ", "a\\page "},
        {"a\\linebreak b ", "a\\par  b "},
        {"a\\newline b ", "a\\par  b "},
        {"rijec\\footnote{napomena} ", "rijec {napomena} "},
        {"\\begin{center}Naslov\\end{center} ",
         "\\par \\pard \\qc\\widctlpar {" + F + "Naslov\\par } \\pard \\qj\\widctlpar "},
        {"a\\begin{itemize} b ", "a  b "},
        {"\\end{itemize} ", "  "},
        {"kraj \\end{document} ", "kraj   "},
        {"\\sloppy ab} c ", "  c "},                                // through the first "}" at offset 8
        {"\\sloppy} x} y ", "  y "},
        {"\\begin x ", "  x "},                                     // no "}": only the word
        {"\\end ", "  "},
        {"\\begin{a{b}} c ", " } c "},                              // braces are not matched
    };
    for (const LineCase& c : cases) EXPECT_EQ(c.want, tr(c.in)) << "[" << c.in << "]";
}

TEST_F(Commands, DisplayMathBrackets) {
    EXPECT_EQ("{\\par\\par \\i" + F + " x\\par\\par }  ", tr("\\[x\\] "));
    EXPECT_EQ(0, mathfl_int);
    copy_fixed(Curfnt_S, "\\f53\\fs30");
    EXPECT_EQ("{\\par\\par \\i\\f53\\fs30 ", tr("\\["));
    EXPECT_EQ(1, mathfl_int);
}

TEST_F(Commands, VerbOpensATypewriterGroup) {
    const std::string tt = "{\\f21\\fs24\\lang1050 ";
    const LineCase cases[] = {
        {"\\verb|a$b| ", tt + "a$b} "},
        {"\\verb*a~b* c ", tt + "a~b} c "},                // "*" is a delimiter too
        {"\\verb+\\alpha{}+ ", tt + "\\\\alpha\\{\\}} "},
        {"x \\verb", "x \\verb"},                          // nothing after it: left as text
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(c.want, tr(c.in)) << "[" << c.in << "]";
        EXPECT_EQ(0, verbfl_int) << c.in;
    }
    mathfl_int = 1;   // \verb works inside a formula as well
    EXPECT_EQ(tt + "2}", tr("\\verb!2!"));
    EXPECT_EQ(1, mathfl_int);
}

TEST_F(Commands, RefLooksUpTheLabelsInPassTwo) {
    copy_fixed(Table_S[1][0], " (1.2)");
    copy_fixed(Table_S[1][1], "dup");
    copy_fixed(Figure_S[1][0], " (2.1)");
    copy_fixed(Figure_S[1][1], "fig:a");
    copy_fixed(Equation_S[1][0], " (7)");
    copy_fixed(Equation_S[1][1], "eq");
    copy_fixed(Equation_S[2][0], " (8)");
    copy_fixed(Equation_S[2][1], "dup");
    ntabl_int = nfigu_int = 1;
    nequat_int = 2;

    const std::string text = "vidi \\ref{fig:a}, \\ref{eq} i \\ref{dup}; \\ref{nema} ";
    EXPECT_EQ(text, tr(text));                              // pass 1: left alone
    Pass_int = 2;
    EXPECT_EQ("vidi 2.1, 7 i 1.2; ?? ", tr(text));         // tables come first
    EXPECT_EQ("??ref x ", tr("\\ref x "));                  // no "{": only the backslash
    EXPECT_EQ("(?\?) ", tr("(\\ref{Eq}) "));                 // keys are case-sensitive
    nequat_int = 0;
    EXPECT_EQ("?? ", tr("\\ref{eq} "));                     // only the listed rows count
}

// Sub- and superscripts in math mode: the base is kept, the script is set in
// the current font; a number closes the italic group around it.
TEST_F(Commands, ScriptsInMathMode) {
    const LineCase cases[] = {
        {"x^2 ", "x}{" + F + "\\super 2}{\\i  "},
        {"x_{ij} ", "x{" + F + "\\sub ij} "},
        {"x_0 ", "x}{" + F + "\\sub 0}{\\i  "},
        {"x_{0a} ", "x}{" + F + "\\sub 0a}{\\i  "},           // first character "0"
        {"x^{12.5} ", "x}{" + F + "\\super 12.5}{\\i  "},
        {"x^{-1} ", "x}{" + F + "\\super -1}{\\i  "},
        {"x^{ 3} ", "x}{" + F + "\\super  3}{\\i  "},          // leading blanks are skipped
        {"x^{2n} ", "x}{" + F + "\\super 2n}{\\i  "},
        {"x^{n2} ", "x{" + F + "\\super n2} "},
        {"x^{} ", "x{" + F + "\\super } "},
        {"x^{.0} ", "x{" + F + "\\super .0} "},                // zero, and no leading "0"
        {"a ^b ", "a {" + F + "\\super b} "},                  // empty base
        {"ab+cd_e ", "ab+cd{" + F + "\\sub e} "},               // the base runs back to a blank
        {"x_{a_{b}} ", "x{" + F + "\\sub a_{b}} "},            // nested braces stay in the script
        {"x_\\alpha ", "x{" + F + "\\sub \\}alpha "},          // one character only
        {"x_{\\alpha\\pm} ",
         "x{" + F + "\\sub " + SYM + " a}" +
             "{\\f52\\fs24\\lang1050 {\\field{\\*\\fldinst SYMBOL 177 \\\\f \"Symbol\" \\\\s 12}{\\fldrslt\\f1\\fs24}}}} "},
        {"x^{ab ", "x{" + F + "\\super ab}"},                  // unclosed: to the last character
        {"x^", "x{" + F + "\\super }"},                        // operator at the very end
        {"x^{", "x{" + F + "\\super }"},                       // "{" at the very end
        {"x_{2", "x{" + F + "\\sub }"},                       // unclosed, nothing before the last
    };
    for (const LineCase& c : cases) {
        mathfl_int = 1;
        EXPECT_EQ(c.want, tr(c.in)) << "[" << c.in << "]";
    }
}

TEST_F(Commands, ScriptsNeedMathOrEquationMode) {
    EXPECT_EQ("x^2 a_b ", tr("x^2 a_b "));
    eqfl_int = 1;
    EXPECT_EQ("x}{" + F + "\\super 2}{\\i  ", tr("x^2 "));
}

TEST_F(Commands, ScriptsTakeTwoIntegerCells) {
    mathfl_int = 1;
    i__s = 14;
    w__s[15] = w__s[0] = 9;
    tr("x^2 y_3 ");
    EXPECT_EQ(2, i__s);                        // 14 -> 15, 0 -> 1, 2: round the ring
    EXPECT_EQ(0, w__s[15]);
    EXPECT_EQ(0, w__s[0]);
}

TEST_F(Commands, ScriptBracesLeaveTheLineDepthAsItWas) {
    mathfl_int = 1;
    tr("{x^{2} \\bf y} ");
    EXPECT_EQ(F, Curfnt_S);                    // the "\bf" stands inside the outer group
    tr("x^{2} \\bf y ");
    EXPECT_EQ("\\b" + F, Curfnt_S);
}

// Only the decimal reading counts: inf, nan and hexadecimal forms are no numbers.
TEST_F(Commands, ScriptNumberTestIsDecimal) {
    const LineCase cases[] = {
        {"T_{inf} ", "T{" + F + "\\sub inf} "},
        {"v_{nano} ", "v{" + F + "\\sub nano} "},
        {"x^{INF} ", "x{" + F + "\\super INF} "},
        {"x^{e5} ", "x{" + F + "\\super e5} "},
        {"x^{1e5} ", "x}{" + F + "\\super 1e5}{\\i  "},
        {"x^{ 0x1} ", "x{" + F + "\\super  0x1} "},          // decimal: the value is 0
        {"x^{-0x1} ", "x{" + F + "\\super -0x1} "},
        {"x^{0x1} ", "x}{" + F + "\\super 0x1}{\\i  "},     // first character "0"
        {"x^{ .5} ", "x}{" + F + "\\super  .5}{\\i  "},
    };
    for (const LineCase& c : cases) {
        mathfl_int = 1;
        EXPECT_EQ(c.want, tr(c.in)) << "[" << c.in << "]";
    }
}

TEST_F(Commands, LongScriptsStayWithinBounds) {
    mathfl_int = 1;
    std::string script;
    for (int i = 0; i < 100; ++i) script += "\\pm";
    std::string out = tr("x^{" + script + "} ");
    EXPECT_EQ(0u, out.find("x{" + F + "\\super "));
    EXPECT_LE(out.size(), 1024u + 40u);

    FixedStr line;
    copy_fixed(line, std::string(1010, 'a') + "_{" + script + "}");
    slovix(line);
    EXPECT_EQ(1024u, std::string(line).size());
}

}  // namespace
