/*
 * Checks that a verbatim line is rewritten in place with a backslash before each backslash and
 * brace, other bytes staying as they are, even when the line doubles in length.
 */
#include <gtest/gtest.h>

#include <string>

#include "environments/verbatim.h"

namespace {

TEST(VerbatimProcess, EscapesBackslashAndBraces) {
    struct Case {
        const char* line;
        const char* want;
    };
    const Case cases[] = {
        {"x = {a\\b}", "x = \\{a\\\\b\\}"},
        {"", ""},
        {"plain text % 100", "plain text % 100"},
        {"\\", "\\\\"},
        {"\\\\", "\\\\\\\\"},
        {"{}", "\\{\\}"},
        {"\\{", "\\\\\\{"},                 // each character escaped once, left to right
        {"\\end{figure}", "\\\\end\\{figure\\}"},
        {"a\tb \xe8\xc4\x8d", "a\tb \xe8\xc4\x8d"},   // tabs and other bytes unchanged
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        VerbatimProcess(line);
        EXPECT_EQ(c.want, line) << "line '" << c.line << "'";
    }
}

TEST(VerbatimProcess, LongLineGrowsByOneCharacterPerEscape) {
    std::string line(1024, '\\');
    VerbatimProcess(line);
    EXPECT_EQ(std::string(2048, '\\'), line);
    std::string mixed;
    // Each {x} grows from 3 characters to 5, so 400 of them give 2000; the seven characters
    // compared reach from one group into the next.
    for (int i = 0; i < 400; ++i) mixed += "{x}";
    VerbatimProcess(mixed);
    ASSERT_EQ(2000u, mixed.size());
    EXPECT_EQ("\\{x\\}\\{", mixed.substr(0, 7));
}

}  // namespace
