#include <gtest/gtest.h>

#include <string>

#include "environments/table.h"

namespace {

TEST(Tablix, RowEndAndColumnSeparators) {
    struct Case {
        const char* row;
        const char* want;
    };
    const Case cases[] = {
        {"a & b \\\\", "a \t b \\par"},
        {"a & 1 \\\\", "a \t 1 \\par"},
        {"b & 2", "b \t 2"},
        {"x \\& y & z", "x  & y \t z"},       // an escaped & stays a character
        {"a & b &", "a \t b &"},              // the last character is never converted
        {"&", "&"},
        {"&&", "\t&"},
        {"\\\\", "\\\\"},                      // two characters only: left alone
        {"a\\\\", "a\\par"},
        {"a \\\\ b", "a \\\\ b"},             // a "\\" inside the row is left to the translator
        {"\\&&", " &&"},                       // the walk goes on after the escaped &
        {"\\&", " &"},
        {"a&\\\\", "a\t\\par"},
        {"", ""},
        {"a", "a"},
        {"\\\\&\\\\", "\\ &\\par"},   // the second backslash escapes the &
    };
    for (const Case& c : cases) {
        std::string row = c.row;
        tablix(row);
        EXPECT_EQ(c.want, row) << "row '" << c.row << "'";
    }
}

TEST(Tablix, LongRowIsConvertedWhole) {
    std::string row;
    for (int i = 0; i < 3000; ++i) row += "c&";
    row += "\\\\";
    tablix(row);
    ASSERT_EQ(6000u + 4u, row.size());
    EXPECT_EQ(std::string::npos, row.find('&'));
    EXPECT_EQ("\\par", row.substr(row.size() - 4));
    EXPECT_EQ("c\tc\t", row.substr(0, 4));
}

}  // namespace
