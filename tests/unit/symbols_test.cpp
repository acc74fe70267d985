/*
 * Checks how LaTeX symbol names inside a text turn into RTF. MathSymb rewrites the text in place,
 * giving a Greek name one letter in a short font group and four other names a much longer SYMBOL
 * field, the kind Special_S builds. Both depend on global language and font state, so the fixture
 * sets it before each test and resets it afterwards. The expected strings are spelled out by field
 * and frag, not taken from the tested code.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "driver/run.h"
#include "inline/symbols.h"
#include "output/fonts.h"
#include "state/options.h"

namespace {

// The SYMBOL field of a Symbol-font code, piece by piece.
std::string field(const std::string& digits) {
    // The string keeps two backslashes before f and s, RTF's escape for one literal backslash, so
    // they reach the field as its switches and not as RTF control words.
    return "{\\f52\\fs24\\lang1050 {\\field{\\*\\fldinst SYMBOL " + digits +
           " \\\\f \"Symbol\" \\\\s 12}{\\fldrslt\\f1\\fs24}}}";
}

class Symbols : public ::testing::Test {
protected:
    void SetUp() override {
        reset_all_state();
        // The language goes in before set_pass_fonts, the order the English test repeats after
        // emptying it.
        copy_fixed(lang_S, "\\lang1050");
        set_pass_fonts();
    }
    void TearDown() override { reset_all_state(); }

    static std::string frag(char letter) { return std::string("{\\f1\\fs24\\lang1050 ") + letter + "}"; }

    // MathSymb over the whole text, as its callers use it.
    static std::string translate(std::string text) {
        // A zero upper bound means the scan runs to the end of the text.
        int from = 0, to = 0;
        MathSymb(text, from, to);
        return text;
    }
};

TEST_F(Symbols, FieldHoldsTheCodeDigits) {
    EXPECT_EQ(field("214"), std::string(Special_S(214)));
    // 87 fixed characters and three digits.
    EXPECT_EQ(90u, std::strlen(Special_S(242)));
    EXPECT_EQ(field("34"), std::string(Special_S(34)));
    EXPECT_EQ(field("127"), std::string(Special_S(127)));
    EXPECT_EQ(tws__S, Special_S(100));                        // the shared scratch string
}

TEST_F(Symbols, FieldKeepsCroatianInAnEnglishPass) {
    // Only the Greek group loses its language word; the field keeps \lang1050.
    lang_S[0] = '\0';
    set_pass_fonts();
    EXPECT_EQ(field("177"), std::string(Special_S(177)));
    EXPECT_EQ("{\\f1\\fs24 a}x", translate("\\alphax"));
}

struct GreekCase {
    const char* name;
    char letter;
};

TEST_F(Symbols, GreekNamesBecomeSymbolLetters) {
    const GreekCase cases[] = {
        {"\\alpha", 'a'},   {"\\beta", 'b'},    {"\\chi", 'c'},     {"\\delta", 'd'},
        {"\\epsilon", 'e'}, {"\\varepsilon", 'e'}, {"\\phi", 'f'},  {"\\gamma", 'g'},
        {"\\eta", 'h'},     {"\\iota", 'i'},    {"\\imath", 'i'},   {"\\varphi", 'j'},
        {"\\kappa", 'k'},   {"\\lambda", 'l'},  {"\\mu", 'm'},      {"\\nu", 'n'},
        {"\\pi", 'p'},      {"\\theta", 'q'},   {"\\vartheta", 'q'}, {"\\rho", 'r'},
        {"\\sigma", 's'},   {"\\tau", 't'},     {"\\upsilon", 'u'}, {"\\varpi", 'v'},
        {"\\omega", 'w'},   {"\\xi", 'x'},      {"\\zeta", 'z'},    {"\\psi", 'y'},
        {"\\Gamma", 'G'},   {"\\Delta", 'D'},   {"\\Theta", 'Q'},   {"\\Lambda", 'L'},
        {"\\Xi", 'X'},      {"\\Pi", 'P'},      {"\\Sigma", 'S'},   {"\\Upsilon", 'U'},
        {"\\Phi", 'F'},     {"\\Psi", 'Y'},     {"\\Omega", 'W'},
    };
    for (const GreekCase& c : cases) {
        EXPECT_EQ("x " + frag(c.letter) + " y", translate(std::string("x ") + c.name + " y")) << c.name;
        // A name must also match when no character follows it.
        EXPECT_EQ(frag(c.letter), translate(c.name)) << c.name << " ending the text";
    }
}

TEST_F(Symbols, FourNamesBecomeFields) {
    const struct {
        const char* name;
        const char* digits;
    } cases[] = {{"\\Im", "193"}, {"\\Re", "194"}, {"\\pm", "177"}, {"\\approx", "187"}};
    for (const auto& c : cases)
        EXPECT_EQ("a" + field(c.digits) + "b", translate(std::string("a") + c.name + "b")) << c.name;
}

TEST_F(Symbols, TextIsScannedOnceFromLeftToRight) {
    const struct {
        const char* in;
        std::string want;
    } cases[] = {
        {"", ""},
        {"x+y=z", "x+y=z"},
        {"\\alphabet", frag('a') + "bet"},               // prefix match
        {"\\alpha\\beta", frag('a') + frag('b')},
        {"\\pm\\pm", field("177") + field("177")},
        {"\\sum \\int", "\\sum \\int"},                   // no other names
        {"\\\\alpha", "\\" + frag('a')},
        {"\\Alpha \\Pmb", "\\Alpha \\Pmb"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.want, translate(c.in)) << "[" << c.in << "]";
}

TEST_F(Symbols, FromAndToBoundTheScan) {
    std::string text = "\\alpha\\beta\\chi";
    int from = 6, to = 0;
    MathSymb(text, from, to);
    EXPECT_EQ("\\alpha" + frag('b') + frag('c'), text);
    EXPECT_EQ(6, from);
    EXPECT_EQ(0, to);

    text = "\\alpha\\beta\\chi";
    from = 0;
    // Positions count in the original text: \beta is still translated although the longer \alpha
    // group has already pushed it to 21, while \chi, at 11, is out of range.
    to = 6;                      // the last position examined: \beta starts there
    MathSymb(text, from, to);
    EXPECT_EQ(frag('a') + frag('b') + "\\chi", text);

    text = "\\alpha";
    from = 7;
    to = 0;
    MathSymb(text, from, to);
    EXPECT_EQ("\\alpha", text);
}

// A piece that would take the text past max(1024, its length) is not put in.
TEST_F(Symbols, TranslationKeepsWithinItsBuffer) {
    FixedStr text;
    // 1000 + 6 + 3 = 1009 characters. The \alpha group adds 15 and lands exactly on 1024, which is
    // allowed; the field for \pm would add 87 more, so the name stays.
    copy_fixed(text, std::string(1000, 'x') + "\\alpha\\pm");
    int from = 0, to = 0;
    MathSymb(text, from, to);
    EXPECT_EQ(std::string(1000, 'x') + frag('a') + "\\pm", std::string(text));

    std::string many;
    // Here the limit is the text's own 1200, so not even one field fits.
    for (int i = 0; i < 400; ++i) many += "\\pm";        // 1200 characters
    std::string grown = translate(many);
    EXPECT_EQ(1200u, grown.size());

    std::string greek;
    // Each replacement adds 18, so 40 of them reach 1020 and one more would pass 1024.
    for (int i = 0; i < 100; ++i) greek += "\\mu";         // 300 characters, 21 each when done
    std::string done = translate(greek);
    EXPECT_LE(done.size(), 1024u);
    EXPECT_EQ(0u, done.find(frag('m') + frag('m')));
    EXPECT_EQ(std::string::npos, done.find("\\mu" + frag('m')));   // translated from the left
}

}  // namespace
