#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/macros.h"

namespace {

// Fills in only the name, the parameter count and the body; a test that needs a default argument
// sets it afterwards.
Macro macro(const char* name, int params, const char* body) {
    Macro m;
    m.name = name;
    m.params = params;
    m.body = body;
    return m;
}

struct ExpandCase {
    const char* body;
    std::vector<std::string> args;
    const char* want;
};

TEST(Macros, ParametersReplaced) {
    // The body is read left to right and ## is taken as a pair first, so the 1 in ##1 is plain
    // text and not a parameter. #0 and #a name no parameter and stay as written.
    const ExpandCase cases[] = {
        {"plain", {}, "plain"},
        {"#1-#2", {"a", "b"}, "a-b"},
        {"#2#1#2", {"x", "y"}, "yxy"},
        {"#9", {"1", "2", "3", "4", "5", "6", "7", "8", "nine"}, "nine"},
        {"#3", {"a"}, ""},              // a missing argument is empty
        {"##1 #", {"a"}, "#1 #"},       // ## is one #, a lone # stays
        {"#0#a", {"a"}, "#0#a"},
    };
    for (const ExpandCase& c : cases)
        EXPECT_EQ(expand_macro(macro("m", 9, c.body), c.args), c.want) << c.body;
}

// An argument's letters never join the name of a command word before it,
// nor the body's letters the name of one that ends an argument.
TEST(Macros, ArgumentsStayApartFromCommandWords) {
    const ExpandCase cases[] = {
        {"\\left\\lVert#1\\right\\rVert", {"x"}, "\\left\\lVert x\\right\\rVert"},
        {"#1b", {"\\alpha"}, "\\alpha b"},
        {"#1#2", {"\\alpha", "x"}, "\\alpha x"},
        {"\\foo#1bar", {""}, "\\foo bar"},       // an empty argument parts them all the same
        {"\\foobar#1", {"{x}"}, "\\foobar{x}"},  // no letter: nothing to keep apart
        {"\\a#1", {"1"}, "\\a1"},
        {"\\\\#1", {"x"}, "\\\\x"},           // a line break is no command word
        {"\\\\a#1", {"x"}, "\\\\ax"},         // ... nor the letters after it
        {"\\\\\\a#1", {"x"}, "\\\\\\a x"},
        {"\\my\x07" "cmd#1", {"x"}, "\\my\x07" "cmd x"},   // a marked "@" is a letter of the name
        {"a#1b", {"x"}, "axb"},
    };
    for (const ExpandCase& c : cases)
        EXPECT_EQ(expand_macro(macro("m", 9, c.body), c.args), c.want) << c.body;
}

TEST(Macros, ExpansionIsBounded) {
    const std::string big(kMacroBodyMax, 'x');
    Macro m = macro("m", 1, "#1#1#1#1#1#1#1#1");
    // Eight copies of the longest body would exceed the bound, and the result is cut to exactly
    // kExpansionMax characters.
    EXPECT_EQ(expand_macro(m, {big}).size(), kExpansionMax);
}

TEST(Macros, DefineModes) {
    reset_macros();
    ASSERT_TRUE(define_macro(macro("a", 0, "first"), DefineMode::define));
    // Defining a known name again reports success but keeps the first body, and so does provide;
    // only redefine replaces it.
    ASSERT_TRUE(define_macro(macro("a", 0, "second"), DefineMode::define));
    EXPECT_EQ(find_macro("a")->body, "first");
    ASSERT_TRUE(define_macro(macro("a", 0, "third"), DefineMode::provide));
    EXPECT_EQ(find_macro("a")->body, "first");
    ASSERT_TRUE(define_macro(macro("a", 0, "fourth"), DefineMode::redefine));
    EXPECT_EQ(find_macro("a")->body, "fourth");
    EXPECT_EQ(find_macro("ab"), nullptr);
    EXPECT_EQ(find_macro(""), nullptr);
    reset_macros();
    EXPECT_EQ(find_macro("a"), nullptr);
}

// Names that share a first letter and a length with a defined one, long
// names, and names of a former document: each found only when defined.
TEST(Macros, LookupOfNamesAlike) {
    reset_macros();
    // Two names of 70 characters that differ only in the last one, so a comparison that stops
    // early would confuse them.
    const std::string long_a(70, 'q');
    const std::string long_b = std::string(69, 'q') + "r";
    ASSERT_TRUE(define_macro(macro("abc", 0, "1"), DefineMode::define));
    ASSERT_TRUE(define_macro(macro(long_a.c_str(), 0, "2"), DefineMode::define));
    ASSERT_TRUE(define_macro(macro("\xc4\x8d", 0, "3"), DefineMode::define));
    struct LookupCase {
        std::string name;
        const char* body;   // nullptr: no macro
    };
    // The two-byte letter is found only as a whole; its first byte alone is another name.
    const LookupCase cases[] = {
        {"abc", "1"},  {"abd", nullptr}, {"ab", nullptr},  {"abcd", nullptr}, {"bbc", nullptr},
        {long_a, "2"}, {long_b, nullptr}, {std::string(63, 'q'), nullptr},  {"\xc4\x8d", "3"},
        {"\xc4", nullptr},
    };
    for (const LookupCase& c : cases) {
        const Macro* m = find_macro(c.name);
        if (!c.body) {
            EXPECT_EQ(m, nullptr) << c.name;
        } else {
            ASSERT_NE(m, nullptr) << c.name;
            EXPECT_EQ(m->body, c.body) << c.name;
        }
    }
    reset_macros();
    EXPECT_EQ(find_macro("abc"), nullptr);
    ASSERT_TRUE(define_macro(macro("abd", 0, "4"), DefineMode::define));
    EXPECT_EQ(find_macro("abc"), nullptr);
    ASSERT_NE(find_macro("abd"), nullptr);
    reset_macros();
}

TEST(Macros, UnacceptableDefinitions) {
    reset_macros();
    EXPECT_FALSE(define_macro(macro("", 0, "x"), DefineMode::define));
    // Ten parameters are more than the single digits #1 to #9 can name.
    EXPECT_FALSE(define_macro(macro("p", 10, "x"), DefineMode::define));
    // One character over the longest body allowed; the refused definition must leave no entry
    // behind.
    EXPECT_FALSE(define_macro(macro("big", 0, std::string(kMacroBodyMax + 1, 'x').c_str()), DefineMode::define));
    EXPECT_EQ(find_macro("big"), nullptr);
    reset_macros();
}

TEST(Macros, Environments) {
    reset_macros();
    EnvMacro e;
    // The environment has no name field set apart: it is found by the name of its begin macro.
    e.begin = macro("box", 1, "[#1");
    e.end = "]";
    ASSERT_TRUE(define_environment(e, DefineMode::define));
    ASSERT_NE(find_environment_macro("box"), nullptr);
    EXPECT_EQ(find_environment_macro("box")->end, "]");
    EXPECT_EQ(find_macro("box"), nullptr);   // environments and macros are apart
    reset_macros();
    EXPECT_EQ(find_environment_macro("box"), nullptr);
}

}  // namespace

namespace {

struct TextCase {
    const char* src;
    const char* want;
};

// Macros in a formula's source are expanded before the formula is written.
TEST(Macros, ExpandedInText) {
    reset_macros();
    define_macro(macro("R", 0, "\\mathbb{R}"), DefineMode::define);
    define_macro(macro("abs", 1, "|#1|"), DefineMode::define);
    // The first parameter is the optional one: \pow{a} expands with 2 and a to a^{2}, while
    // \pow[3]{b} puts 3 in place of the default.
    Macro opt = macro("pow", 2, "#2^{#1}");
    opt.has_default = true;
    opt.default_arg = "2";
    define_macro(opt, DefineMode::define);
    define_macro(macro("RR", 0, "\\R\\R"), DefineMode::define);
    define_macro(macro("op", 0, "\\alpha"), DefineMode::define);
    define_macro(macro("self", 0, "\\self"), DefineMode::define);
    // An argument may come without braces, as y does after \abs. The blank after \op is kept,
    // since without it \alpha and x would run together into another name.
    const TextCase cases[] = {
        {"x \\in \\R", "x \\in \\mathbb{R}"},
        {"\\Rx", "\\Rx"},                        // a longer name is another command
        {"\\abs{x+1} \\abs y", "|x+1| |y|"},
        {"\\pow{a} \\pow[3]{b}", "a^{2} b^{3}"},
        {"\\RR", "\\mathbb{R}\\mathbb{R}"},      // a body's macros too
        {"\\op x", "\\alpha x"},
        {"\\op\\op", "\\alpha\\alpha"},
        {"\\\\R \\{", "\\\\R \\{"},              // escaped backslash and brace stay
    };
    for (const TextCase& c : cases) EXPECT_EQ(expand_macros_in(c.src, 1000), c.want) << c.src;
    EXPECT_EQ(expand_macros_in("\\self", 1000), "\\self");   // ends after its bound
    // Uncut, the three \RR would give six times \mathbb{R}, 60 characters; the second argument
    // limits the result to 10.
    EXPECT_LE(expand_macros_in("\\RR\\RR\\RR", 10).size(), 10u);
    reset_macros();
}

}  // namespace

namespace {

std::string body_of(const char* name) {
    const Macro* m = find_macro(name);
    return m ? m->body : "<none>";
}

// Scopes as TeX's groups keep definitions: what a scope defined goes when it
// ends, a global definition stays, and a scope left open inside one that
// ends is ended with it.
TEST(Macros, ScopesPutBackWhatTheyReplaced) {
    reset_macros();
    define_macro(macro("a", 0, "outer"), DefineMode::redefine);
    const int s1 = open_macro_scope();
    define_macro(macro("a", 0, "inner"), DefineMode::redefine);
    define_macro(macro("a", 0, "inner2"), DefineMode::redefine);
    define_macro(macro("new", 0, "local"), DefineMode::redefine);
    define_macro(macro("g", 0, "global"), DefineMode::redefine, true);
    const int s2 = open_macro_scope();
    define_macro(macro("b", 0, "local"), DefineMode::redefine);
    define_macro(macro("a", 0, "g2"), DefineMode::redefine, true);   // global over two local ones
    open_macro_scope();                                               // never closed by itself
    define_macro(macro("c", 0, "deep"), DefineMode::redefine);
    close_macro_scope(s2);
    EXPECT_EQ(body_of("b"), "<none>");
    EXPECT_EQ(body_of("c"), "<none>");
    EXPECT_EQ(body_of("a"), "g2");
    close_macro_scope(s1);
    EXPECT_EQ(body_of("a"), "g2");
    EXPECT_EQ(body_of("new"), "<none>");
    EXPECT_EQ(body_of("g"), "global");
    // Outside every scope a definition lasts.
    define_macro(macro("d", 0, "top"), DefineMode::redefine);
    close_macro_scope(s1);
    EXPECT_EQ(body_of("d"), "top");
    reset_macros();
}

}  // namespace
