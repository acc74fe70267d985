#include <gtest/gtest.h>

#include <string>

#include "extended/math/math_scan.h"
#include "extended/reading/source_scan.h"
#include "extended/reading/tokenizer.h"

namespace {

// Where each close is found from just inside its opening: commands, escaped
// characters and comments never close anything.
TEST(SourceScan, GroupEndPassesOverWhatCannotClose) {
    struct Case {
        const char* s;
        char close;
        std::size_t want;   // npos: the end of s
    };
    constexpr std::size_t npos = std::string::npos;
    const Case cases[] = {
        {"ab}c", '}', 2},
        {"a{b}c}d", '}', 5},
        {"a\\}b}", '}', 4},          // an escaped brace
        {"a%}\nb}", '}', 5},         // a brace in a comment
        {"a{]}]", ']', 4},           // a bracket inside braces
        {"a\\]b]", ']', 4},
        {"a}b]", ']', 1},            // the group around ends the bracket
        {"a{b", '}', npos},          // unclosed
        {"a\\", '}', npos},          // a backslash at the end
    };
    for (const Case& c : cases) {
        const std::string_view s = c.s;
        EXPECT_EQ(c.want == npos ? s.size() : c.want, group_end(s, 0, c.close)) << c.s;
    }
}

TEST(SourceScan, ArgumentsGroupsAndOptionals) {
    std::size_t at = 0;
    EXPECT_EQ("b{c}", read_group("  {b{c}}d", at).value());
    EXPECT_EQ(8u, at);
    at = 0;
    EXPECT_FALSE(read_group("x{a}", at).has_value());
    EXPECT_EQ(0u, at);
    at = 0;
    EXPECT_EQ("t{]}", read_optional(" [t{]}]x", at).value());
    EXPECT_EQ(7u, at);
    at = 0;
    EXPECT_EQ("a", read_optional("[a}b]", at).value());   // the "}" is left for the group around
    EXPECT_EQ(2u, at);
    at = 0;
    EXPECT_EQ("runs on", read_group("{runs on", at).value());
    EXPECT_EQ(8u, at);
    at = 0;
    EXPECT_EQ("\\alpha", read_argument(" \\alpha b", at));
    at = 0;
    EXPECT_EQ("c", read_argument("cd", at));
    at = 0;
    EXPECT_TRUE(skip_math("$a\\$b$c", at));
    EXPECT_EQ(6u, at);
    at = 0;
    EXPECT_FALSE(skip_math("$$a$b$$", at));   // "$$" closed by a lone "$"
    EXPECT_EQ(0u, at);
}

// The string readers find a command's name where the tokenizer does ("@" a
// letter where the source is a table's or a package's, not in a formula).
TEST(SourceScan, CommandNamesEndWhereTheTokenizersDo) {
    for (const char* s : {"\\hline x", "\\makeatletter@", "\\@ifnextchar[", "\\\\[2pt]", "\\& b", "\\a1", "\\x@y z"}) {
        CharStream in(nullptr);
        in.unread(s);
        Tokenizer tok(in);
        tok.at_letter = true;
        EXPECT_EQ(tok.next().text, command_at(s, 0)) << s;
        MathScan sc{s};
        const MathToken t = next_token(sc);
        if (t.kind == TokKind::Word || t.kind == TokKind::Symbol) {
            EXPECT_EQ(t.name, command_at(s, 0, false)) << s;
        }
    }
}

}  // namespace
