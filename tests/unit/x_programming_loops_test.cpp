/*
 * Checks how a comma list with "..." ranges becomes separate strings, and how an xparse argument
 * specification is parsed and then applied to text. parse_xparse_spec fills a vector of XArg, and
 * xparse_text_arguments reads text by the vector held in a Macro, moving a position forward. The
 * specification must therefore parse before any text is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extended/programming/loops.h"
#include "input/macros.h"

namespace {

using Items = std::vector<std::string>;

TEST(LoopItems, ListsAndRanges) {
    struct Case {
        const char* list;
        Items want;
    };
    // With one number before the dots the step is one towards the end, so 5,...,3 counts down. A
    // trailing comma adds no empty item.
    const Case cases[] = {
        {"1,2,3", {"1", "2", "3"}},
        {" a , {b,c} ,d ", {"a", "b,c", "d"}},      // braces keep a comma inside one item
        {"1,...,4", {"1", "2", "3", "4"}},
        {"2,4,...,9", {"2", "4", "6", "8"}},         // the step of the two before; 9 is never reached
        {"5,...,3", {"5", "4", "3"}},
        {"a,...,d", {"a", "b", "c", "d"}},
        {"x,...,3", {"x", "...", "3"}},              // no range between a letter and a number
        {"1,1,...,5", {"1", "1"}},                   // a step of nothing writes nothing out
        {"p/q, r/s", {"p/q", "r/s"}},
        {"1,2,", {"1", "2"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(loop_items(c.list), c.want) << c.list;
}

TEST(LoopItems, RangesAreBounded) {
    // An overlong range is cut to exactly the cap, not refused or emptied.
    EXPECT_EQ(loop_items("1,...,999999999").size(), kLoopItemsMax);
    EXPECT_EQ(loop_items("-99999999,...,99999999").size(), kLoopItemsMax);
}

TEST(XparseSpec, KindsDefaultsAndDelimiters) {
    std::vector<XArg> args;
    ASSERT_TRUE(parse_xparse_spec("s O{a b} m D<>{x} t+ +g !o r() v", args));
    // The indexing below goes up to 8, so a wrong count has to end the test here.
    ASSERT_EQ(args.size(), 9u);
    const std::string kinds = {args[0].kind, args[1].kind, args[2].kind, args[3].kind, args[4].kind,
                               args[5].kind, args[6].kind, args[7].kind, args[8].kind};
    // D shares the kind o with O, and t shares s with the star; their delimiters or token are kept
    // in open and close. The + and ! prefixes leave the kind unchanged.
    EXPECT_EQ(kinds, "somosgorv");
    EXPECT_EQ(args[1].default_value, "a b");
    EXPECT_TRUE(args[1].has_default);
    EXPECT_EQ(args[3].open, '<');
    EXPECT_EQ(args[3].close, '>');
    EXPECT_EQ(args[3].default_value, "x");
    EXPECT_EQ(args[4].open, '+');
    EXPECT_FALSE(args[6].has_default);
    EXPECT_EQ(args[7].open, '(');
    EXPECT_FALSE(parse_xparse_spec("m m m m m m m m m m", args));   // ten
    EXPECT_FALSE(parse_xparse_spec("m q", args));
    EXPECT_FALSE(parse_xparse_spec("d<", args));                    // a delimiter missing
}

TEST(XparseSpec, ArgumentsReadFromText) {
    Macro m;
    m.name = "x";
    ASSERT_TRUE(parse_xparse_spec("s O{def} m d()", m.xargs));
    m.params = 4;
    struct Case {
        const char* text;
        Items want;
        std::size_t rest;   // where the reading stops
    };
    // An absent argument gives its default or a marker and consumes nothing. In the second case
    // the closing parenthesis is at index 11, so reading stops at 12, before the blank.
    const Case cases[] = {
        {"{a}", {"\\BooleanFalse", "def", "a", "-NoValue-"}, 3},
        {"* [o] {a}(p) tail", {"\\BooleanTrue", "o", "a", "p"}, 12},
        {"[{]}]{a}", {"\\BooleanFalse", "{]}", "a", "-NoValue-"}, 8},   // a bracket in braces does not close
    };
    for (const Case& c : cases) {
        std::size_t at = 0;
        EXPECT_EQ(xparse_text_arguments(c.text, at, m), c.want) << c.text;
        EXPECT_EQ(at, c.rest) << c.text;
    }
}

}  // namespace
