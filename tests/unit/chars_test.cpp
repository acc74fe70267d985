#include <gtest/gtest.h>

#include "translator_fixture.h"

#include <cstring>
#include <string>
#include <string_view>

#include "inline/scan.h"
#include "output/fonts.h"
#include "rtf/escape.h"
#include "state/options.h"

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

TEST_F(Chars, CroatianRowsTakeTheirOwnSpellingOnly) {
    const LineCase cases[] = {
        {"\\vc ", "\\vc "},            // the name of another command
        {"\\dja ", "\\dja "},
        {"\\dj{} ", "\\dj{} "},
        {"\\dj a ", "\\'f0a "},        // the blank is taken with it
    };
    for (const LineCase& c : cases) EXPECT_EQ(c.want, tr(c.in)) << "[" << c.in << "]";
}

// Each accent command, the ASCII letters that Unicode composes with its
// accent, and the letters composed; every other letter has no accented form.
struct AccentLetters {
    const char* command;
    const char* letters;
    std::u32string_view composed;
};
const AccentLetters accent_letters[] = {
    {"\\'", "acegiklmnoprsuwyzACEGIKLMNOPRSUWYZ", U"áćéǵíḱĺḿńóṕŕśúẃýźÁĆÉǴÍḰĹḾŃÓṔŔŚÚẂÝŹ"},
    {"\\`", "aeinouwyAEINOUWY", U"àèìǹòùẁỳÀÈÌǸÒÙẀỲ"},
    {"\\^", "aceghijosuwyzACEGHIJOSUWYZ", U"âĉêĝĥîĵôŝûŵŷẑÂĈÊĜĤÎĴÔŜÛŴŶẐ"},
    {"\\\"", "aehiotuwxyAEHIOUWXY", U"äëḧïöẗüẅẍÿÄËḦÏÖÜẄẌŸ"},
    {"\\~", "aeinouvyAEINOUVY", U"ãẽĩñõũṽỹÃẼĨÑÕŨṼỸ"},
    {"\\=", "aegiouyAEGIOUY", U"āēḡīōūȳĀĒḠĪŌŪȲ"},
    {"\\.", "abcdefghmnoprstwxyzABCDEFGHIMNOPRSTWXYZ", U"ȧḃċḋėḟġḣṁṅȯṗṙṡṫẇẋẏżȦḂĊḊĖḞĠḢİṀṄȮṖṘṠṪẆẊẎŻ"},
    {"\\u", "aegiouAEGIOU", U"ăĕğĭŏŭĂĔĞĬŎŬ"},
    {"\\v", "acdeghijklnorstuzACDEGHIKLNORSTUZ", U"ǎčďěǧȟǐǰǩľňǒřšťǔžǍČĎĚǦȞǏǨĽŇǑŘŠŤǓŽ"},
    {"\\H", "ouOU", U"őűŐŰ"},
    {"\\c", "cdeghklnrstCDEGHKLNRST", U"çḑȩģḩķļņŗşţÇḐȨĢḨĶĻŅŖŞŢ"},
    {"\\k", "aeiouAEIOU", U"ąęįǫųĄĘĮǪŲ"},
    {"\\r", "auwyAU", U"åůẘẙÅŮ"},
    {"\\d", "abdehiklmnorstuvwyzABDEHIKLMNORSTUVWYZ", U"ạḅḍẹḥịḳḷṃṇọṛṣṭụṿẉỵẓẠḄḌẸḤỊḲḶṂṆỌṚṢṬỤṾẈỴẒ"},
    {"\\b", "bdhklnrtzBDKLNRTZ", U"ḇḏẖḵḻṉṟṯẕḆḎḴḺṈṞṮẔ"},
    {"\\t", "", U""},
};

// What an accent on a letter must give: the code page 1250 escape of the
// accented letter where the code page has it, else the bare letter.
std::string accented(const AccentLetters& a, char letter) {
    const char* at = std::strchr(a.letters, letter);
    if (!at) return std::string(1, letter);
    std::string rtf;
    append_codepoint_as_rtf(rtf, a.composed[static_cast<std::size_t>(at - a.letters)]);
    return rtf.rfind("\\'", 0) == 0 ? rtf : std::string(1, letter);
}

TEST_F(Chars, EveryAccentOnEveryLetterGivesTheCodePageLetterOrTheBareLetter) {
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (const AccentLetters& a : accent_letters) {
        ASSERT_EQ(std::strlen(a.letters), a.composed.size()) << a.command;
        for (char letter : alphabet) {
            const std::string in = std::string(a.command) + "{" + letter + "}";
            EXPECT_EQ("x" + accented(a, letter) + "y ", tr("x" + in + "y ")) << in;
        }
    }
}

TEST_F(Chars, AccentsTakeEveryFormLaTeXReads) {
    const LineCase cases[] = {
        {"d\\'efaut ", "d\\'e9faut "},       // a symbol accent right before its letter
        {"\\' e ", "\\'e9 "},
        {"\\'  e ", "\\'e9 "},                // any number of blanks
        {"\\' {e} ", "\\'e9 "},
        {"\\'c ", "\\'e6 "},
        {"\\\"uber ", "\\'fcber "},           // only the first letter is accented
        {"\\v  c ", "\\'e8 "},
        {"\\v r ", "\\'f8 "},
        {"\\v {r} ", "\\'f8 "},
        {"\\H o ", "\\'f5 "},
        {"\\'{\\i} ", "\\'ed "},              // dotless i counts as i
        {"\\'{\\i } ", "\\'ed "},
        {"na\\\"\\i ve ", "naive "},          // the blank ending \i goes with it
        {"\\^\\i ", "\\'ee"},
        {"\\v\\j x ", "jx "},
        {"\\u{\\i} ", "i "},
        {"\\~n ", "n "},                      // no tilde letter in the code page
        {"\\~{n} ", "n "},
    };
    for (const LineCase& c : cases) EXPECT_EQ(c.want, tr(c.in)) << "[" << c.in << "]";
}

TEST_F(Chars, WhatIsNoAccentOnALetterIsNoLetter) {
    const LineCase cases[] = {
        {"\\vr ", "\\vr "},                   // a letter accent's name ends at a non-letter
        {"\\ua ", "\\ua "},
        {"\\vspace{1pt}x ", "\\par \\par x "},
        {"\\cite{k} ", "\\cite{k} "},
        {"\\'{ab} ", "\\'b4{ab} "},           // "\'" on no letter: the spacing acute,
        {"\\'{} ", "\\'b4{} "},               // never the start of a broken escape
        {"\\'1 ", "\\'b41 "},
        {"\\' ", "\\'b4 "},
        {"\\~{} ", "~{} "},                   // a plain tilde
        {"a\\~ ", "a~ "},
        {"\\'\\item ", "\\'b4\\item "},
        {"\\`{} \\^{} ", "\\`{} \\^{} "},      // control symbols that readers drop
        {"\\\\'e ", "\\par \\par 'e "},        // a line break, then text
    };
    for (const LineCase& c : cases) EXPECT_EQ(c.want, tr(c.in)) << "[" << c.in << "]";
}

TEST_F(Chars, TiesEscapesAndDashes) {
    const LineCase cases[] = {
        {"a~b ", "a b "},
        {"a\\~1 ", "a~1 "},                      // on a letter it is an accent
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
