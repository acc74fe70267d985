/*
 * Checks the command and environment tables as data: their order, lookup by name, the kinds of
 * chosen rows and the tie between handler rows and their functions. The tests that walk a table by
 * index take in new rows by themselves, while the lists of names pin chosen spellings. The last
 * test holds the separate list of set-up commands against the command table, so that no name is in
 * both.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "extended/commands/commands.h"
#include "extended/commands/environments.h"
#include "extended/engine/setup_commands.h"

namespace {

TEST(XCommands, RowsAreSortedAndUnique) {
    // Strict less-than proves both claims: equal neighbours fail as a swapped pair does. Starting
    // at 1 keeps i - 1 from wrapping.
    for (std::size_t i = 1; i < command_count(); ++i)
        EXPECT_LT(command_at(i - 1).name, command_at(i).name) << "row " << i;
    for (std::size_t i = 1; i < environment_count(); ++i)
        EXPECT_LT(environment_at(i - 1).name, environment_at(i).name) << "row " << i;
}

TEST(XCommands, EveryRowIsFoundByItsName) {
    // Addresses are compared, so the lookup must return the table's own row and not a copy.
    for (std::size_t i = 0; i < command_count(); ++i)
        EXPECT_EQ(find_command(command_at(i).name), &command_at(i)) << command_at(i).name;
    for (std::size_t i = 0; i < environment_count(); ++i)
        EXPECT_EQ(find_environment(environment_at(i).name), &environment_at(i));
}

struct NameCase {
    const char* name;
    bool known;
    // Read only when known is true; unknown names carry symbol just to fill the field.
    Kind kind;
};

// A short name never claims a longer one, nor a longer one a short one.
TEST(XCommands, WholeNamesOnly) {
    const NameCase cases[] = {
        {"em", true, Kind::declaration},     {"emph", true, Kind::style},
        {"emp", false, Kind::symbol},        {"emphx", false, Kind::symbol},
        {"small", true, Kind::size},         {"smallskip", true, Kind::handler},
        {"smal", false, Kind::symbol},       {"it", true, Kind::declaration},
        {"item", true, Kind::handler},       {"itshape", true, Kind::declaration},
        {"section", true, Kind::heading},    {"sectionmark", false, Kind::symbol},
        {"l", true, Kind::symbol},           {"label", true, Kind::handler},
        {"v", true, Kind::accent},           {"verb", true, Kind::handler},
        {"\\", true, Kind::line_break},      {"", false, Kind::symbol},
        {"textbf", true, Kind::style},       {"TEXTBF", false, Kind::symbol},
    };
    for (const NameCase& c : cases) {
        const Command* row = find_command(c.name);
        ASSERT_EQ(row != nullptr, c.known) << c.name;
        // A null row here is an expected miss, as the assert has already ended the test on a
        // mismatch.
        if (row) {
            EXPECT_EQ(row->name, c.name);
            EXPECT_EQ(static_cast<int>(row->kind), static_cast<int>(c.kind)) << c.name;
        }
    }
}

TEST(XCommands, HandlerRowsNameTheirFunction) {
    for (std::size_t i = 0; i < command_count(); ++i) {
        const Command& c = command_at(i);
        // Comparing two truth values checks both ways: a handler without a function fails, and so
        // does another kind that has one.
        EXPECT_EQ(c.kind == Kind::handler, c.fn != nullptr) << c.name;
    }
}

TEST(XEnvironments, KindsOfKnownAndUnknown) {
    ASSERT_NE(find_environment("verbatim"), nullptr);
    EXPECT_EQ(find_environment("verbatim")->kind, EnvKind::verbatim);
    EXPECT_EQ(find_environment("verbatim*")->kind, EnvKind::verbatim);
    EXPECT_EQ(find_environment("equation*")->kind, EnvKind::math);
    EXPECT_EQ(find_environment("tabularx")->kind, EnvKind::tabular);
    EXPECT_EQ(find_environment("comment")->kind, EnvKind::comment);
    // The start of a longer name, here verbatim, must not match.
    EXPECT_EQ(find_environment("verb"), nullptr);
    EXPECT_EQ(find_environment("tabula"), nullptr);
    EXPECT_EQ(find_environment("theorem"), nullptr);
}

}  // namespace

TEST(XSetupCommands, EachNameOnceAndNoneInTheCommandTable) {
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < setup_command_count(); ++i) {
        const std::string_view name = setup_command_at(i);
        EXPECT_TRUE(seen.insert(name).second) << name << " twice";
        EXPECT_EQ(nullptr, find_command(name)) << name << " is in the command table too";
        // Zero arguments is a valid answer; -1 means the name is no set-up command, as textbf
        // shows below.
        EXPECT_GE(setup_command_args(name), 0) << name;
    }
    EXPECT_EQ(-1, setup_command_args("textbf"));
}
