#include <gtest/gtest.h>

#include "input/letter_case.h"

namespace {

// Each pair is a capital and its small letter; both ways must hold.
TEST(LetterCase, PairsBothWays) {
    struct Pair {
        unsigned upper, lower;
    };
    const Pair pairs[] = {
        {'A', 'a'},     {'Z', 'z'},     {0xC0, 0xE0},   {0xDE, 0xFE},   {0x178, 0xFF},   // Latin-1, ÿ
        {0x10C, 0x10D}, {0x106, 0x107}, {0x160, 0x161}, {0x17D, 0x17E}, {0x110, 0x111},  // č ć š ž đ
        {0x139, 0x13A}, {0x147, 0x148}, {0x14A, 0x14B}, {0x176, 0x177}, {0x179, 0x17A},  // pairs' edges
        {0x391, 0x3B1}, {0x3A9, 0x3C9}, {0x410, 0x430}, {0x42F, 0x44F}, {0x401, 0x451},  // Greek, Cyrillic
    };
    for (const Pair& p : pairs) {
        EXPECT_EQ(p.upper, upper_codepoint(p.lower)) << std::hex << p.lower;
        EXPECT_EQ(p.lower, lower_codepoint(p.upper)) << std::hex << p.upper;
        EXPECT_EQ(p.upper, upper_codepoint(p.upper)) << std::hex << p.upper;
        EXPECT_EQ(p.lower, lower_codepoint(p.lower)) << std::hex << p.lower;
    }
}

// Signs between and beside the letter ranges keep their case-less selves;
// the few one-way letters go where LaTeX sets them.
TEST(LetterCase, SignsStayAndOneWayLetters) {
    for (unsigned cp : {0xD7u, 0xF7u, 0xDFu, 0x138u, 0x149u, 0x3A2u, 0x31u, 0x40u, 0x5Bu, 0x2013u}) {
        EXPECT_EQ(cp, upper_codepoint(cp)) << std::hex << cp;
        EXPECT_EQ(cp, lower_codepoint(cp)) << std::hex << cp;
    }
    EXPECT_EQ(0x3A3u, upper_codepoint(0x3C2));   // final sigma
    EXPECT_EQ(unsigned{'I'}, upper_codepoint(0x131));   // dotless i
    EXPECT_EQ(unsigned{'i'}, lower_codepoint(0x130));   // dotted capital I
}

// Whole text: multibyte letters change, broken UTF-8 stays byte for byte.
TEST(LetterCase, TextKeepsWhatIsNoLetter) {
    EXPECT_EQ("\xC4\x8C" "A 1-\xC5\xBD", cased_utf8("\xC4\x8D" "a 1-\xC5\xBE", true));
    EXPECT_EQ("\xC4\x8D" "a", cased_utf8("\xC4\x8C" "A", false));
    EXPECT_EQ(std::string("\xFF" "A\xC4", 3), cased_utf8(std::string("\xFF" "a\xC4", 3), true));
    EXPECT_EQ(std::string("a\0b", 3), cased_utf8(std::string("A\0b", 3), false));
}

}  // namespace
