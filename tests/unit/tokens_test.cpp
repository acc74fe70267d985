/*
 * Checks the two text splitters: one takes the next brace group out of a command line, the other
 * cuts an option list into tokens at two separators. Both report through reference parameters, and
 * the tokens themselves land in the global tmp_S, counted from 1. That store outlives a call, so
 * the table test resets it before every case.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/stop.h"
#include "runtime/tokens.h"

namespace {

// On return pos is the index of the closing brace, not the one after it: in \section*{Intro} the
// group opens at 9 and closes at 15. The second group of \frac{a{b}}{c} is therefore found by
// starting again from 10.
struct ArgCase {
    const char* src;
    int from;
    const char* want;
    int pos;
    int star;
};

TEST(Argument, FindsTheBraceGroup) {
    const ArgCase arg_cases[] = {
        {"\\section*{Intro}", 0, "Intro", 15, 1},
        {"\\begin{figure}", 0, "figure", 13, 0},
        {"\\begin{figure*}", 0, "figure*", 14, 0},
        {"\\frac{a{b}}{c}", 0, "a{b}", 10, 0},
        {"\\frac{a{b}}{c}", 10, "c", 13, 0},
        {"\\label", 5, "", 5, 0},                 // no brace: position unchanged
        {"\\caption{abc", 0, "ab", 11, 0},        // unclosed: last character dropped
        {"\\mbox{x\\}y}", 0, "x\\", 8, 0},        // an escaped brace counts too
        {"\\x{", 0, "", 2, 0},                    // "{" is the last character
        {"\\begin {figure} ", 0, "figure", 14, 0},
        {"", 0, "", 0, 0},
        {"**{a}", 0, "a", 4, 1},
    };
    for (const ArgCase& c : arg_cases) {
        FixedStr dst;
        // Stale values go in so that a call that finds no brace must still empty the text and set
        // the star to 0.
        copy_fixed(dst, "stale");
        int pos = c.from;
        int star = 7;
        argument(c.src, dst, pos, star);
        EXPECT_STREQ(c.want, dst) << c.src << " from " << c.from;
        EXPECT_EQ(c.pos, pos) << c.src << " from " << c.from;
        EXPECT_EQ(c.star, star) << c.src << " from " << c.from;
    }
}

TEST(Argument, LongGroupIsCutToTheFixedString) {
    std::string src = "\\x{" + std::string(5000, 'a') + "}";
    FixedStr dst;
    int pos = 0, star = 0;
    argument(src, dst, pos, star);
    // The copy is cut at 1024 characters, yet pos still reaches the closing brace at 3 + 5000, and
    // the span keeps the whole group.
    EXPECT_EQ(1024u, std::strlen(dst));
    EXPECT_EQ(5003, pos);
    ArgSpan span = argument_span(src, 0);
    EXPECT_EQ(5000u, span.text.size());
}

struct TokCase {
    const char* text;
    const char* s1;
    const char* s2;
    std::vector<std::string> want;
};

TEST(Tokenix, SplitsOutsideQuotesAndParentheses) {
    // Two adjacent separators give no token between them, but a blank there gives an empty one.
    const TokCase tok_cases[] = {
        {"file=a.eps,width=5cm}", "=", ",", {"file", "a.eps", "width", "5cm}"}},
        {"a, ,b", ",", ",", {"a", "", "b"}},
        {"a,,b", ",", ",", {"a", "b"}},
        {"f(a,b),c", ",", ",", {"f(a,b)", "c"}},
        {"x=\"p,q\",y", "=", ",", {"x", "\"p,q\"", "y"}},
        {",a", ",", ",", {"a"}},
        {"  a  =  b ", "=", ",", {"a", "b"}},
        {"a)b,c", ",", ",", {}},                  // depth below 0: no separator counts
    };
    for (const TokCase& c : tok_cases) {
        reset_tokens();
        int count = -1;
        tokenix(c.text, count, c.s1, c.s2);
        // An ASSERT, because the loop below uses count as its bound when reading tmp_S.
        ASSERT_EQ(static_cast<int>(c.want.size()), count) << c.text;
        for (int i = 0; i < count; ++i) EXPECT_EQ(c.want[static_cast<std::size_t>(i)], tmp_S[i + 1]) << c.text;
    }
}

TEST(Tokenix, EmptyTextLeavesTheStore) {
    copy_fixed(tmp_S[1], "kept");
    int count = 5;
    tokenix("", count, "=", ",");
    EXPECT_EQ(0, count);
    EXPECT_STREQ("kept", tmp_S[1]);
}

TEST(Tokenix, TenTokensFitAndTheEleventhStops) {
    int count = 0;
    tokenix("1,2,3,4,5,6,7,8,9,10", count, ",", ",");
    EXPECT_EQ(10, count);
    EXPECT_STREQ("10", tmp_S[10]);
    testing::internal::CaptureStdout();
    // Starts at 0 so that a call that returns without throwing fails the status check at the end.
    int status = 0;
    try {
        tokenix("1,2,3,4,5,6,7,8,9,10,11", count, ",", ",");
    } catch (const Stop& stop) {
        status = stop.status;
    }
    EXPECT_EQ("velmo: tokenix: Dimension of tmp$() too small. Enlarge TMAX and recompile velmo!\n",
              testing::internal::GetCapturedStdout());
    EXPECT_EQ(1, status);
}

}  // namespace
