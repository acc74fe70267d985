#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/rtfcheck/rtf_check.h"

namespace {

// The faults found in text, in order, as one string such as "BadHex@3 Stray@9".
std::string faults(const std::string& text, RtfScope scope, bool strict = false) {
    static const char* const names[] = {
        "Dangling", "BadHex", "WordLong", "ParamLong", "Minus", "Star",
        "Stray", "Unclosed", "NotDoc", "After", "Upper", "Symbol",
    };
    std::string out;
    for (const RtfProblem& p : rtf_check(text, RtfCheckOptions{scope, strict})) {
        if (!out.empty()) out += ' ';
        out += names[static_cast<int>(p.fault)];
        out += '@' + std::to_string(p.offset);
    }
    return out;
}

struct FaultCase {
    const char* text;
    const char* want;  // faults in fragment scope
};

TEST(RtfCheck, WordsSymbolsAndEscapes) {
    const FaultCase cases[] = {
        {"", ""},
        {"plain text, no controls", ""},
        {"\\par \\f53\\fs24\\lang1050 x", ""},
        {"\\u-10240?\\u128?", ""},                  // negative and positive parameters
        {"\\li-0 x", ""},
        {"\\'e8\\'C8\\'9a", ""},                    // lower- and upper-case hex digits
        {"a\\'e", "BadHex@1"},                      // one digit, then the end
        {"\\'", "BadHex@0"},
        {"\\'g0 \\'0x", "BadHex@0 BadHex@5"},
        {"\\' c", "BadHex@0"},                      // an accent form left as it was
        {"x\\", "Dangling@1"},
        {"\\\\ \\{ \\} \\~ \\- \\_ \\: \\| ", ""},  // the control symbols readers know
        {"\\\\f \"Symbol\"", ""},                   // an escaped backslash is no control word
        {"\\fs-x", "Minus@0"},
        {"\\fs-", "Minus@0"},
        {"\\fs24-x", ""},                           // "-" after the digits is text
        {"\\abcdefghijabcdefghijabcdefghijab x", ""},                 // 32 letters
        {"\\abcdefghijabcdefghijabcdefghijabc x", "WordLong@0"},      // 33
        {"\\fs1234567890 ", ""},
        {"\\fs12345678901 ", "ParamLong@0"},
        {"{\\*\\fldinst SYMBOL 177}", ""},
        {"{\\* x}", "Star@1"},
        {"{\\*", "Star@1"},
        {"\\bin3 \\'z}x", ""},                      // \bin data is not read as RTF
        {"\\Gamma \\& \\$", ""},                    // dropped by readers, but only strict reports them
        {"}{", ""},                                 // nesting is not looked at in a fragment
    };
    for (const FaultCase& c : cases)
        EXPECT_EQ(c.want, faults(c.text, RtfScope::kFragment)) << "text [" << c.text << "]";
}

TEST(RtfCheck, StrictReportsWhatReadersDrop) {
    const FaultCase cases[] = {
        {"\\Gamma x", "Upper@0"},
        {"\\alphA", "Upper@0"},
        {"a \\& b \\# c \\$", "Symbol@2 Symbol@7 Symbol@12"},
        {"\\ x", "Symbol@0"},                       // backslash and blank
        {"\\par\n\\\n", ""},                        // backslash and newline is a paragraph
        {"\\'e8 \\{\\}", ""},
    };
    for (const FaultCase& c : cases)
        EXPECT_EQ(c.want, faults(c.text, RtfScope::kFragment, true)) << "text [" << c.text << "]";
}

TEST(RtfCheck, GroupNesting) {
    const FaultCase cases[] = {
        {"{a}{b{c}}", ""},
        {"\\{ \\} {x}", ""},                        // escaped braces do not count
        {"{\\'7b}", ""},                            // a brace by hex escape does not count
        {"a}b", "Stray@1"},
        {"{a}}}", "Stray@3 Stray@4"},
        {"{a{b", "Unclosed@0 Unclosed@2"},
        {"}{", "Stray@0 Unclosed@1"},
        {"{\\i x \\\\}", ""},                       // "\\" then "}" closes the group
        {"{\\i x \\}", "Unclosed@0"},               // "\}" is a literal brace
    };
    for (const FaultCase& c : cases)
        EXPECT_EQ(c.want, faults(c.text, RtfScope::kGroups)) << "text [" << c.text << "]";
}

TEST(RtfCheck, WholeDocument) {
    const FaultCase cases[] = {
        {"{\\rtf1\\ansi\n{\\fonttbl}\n\\f53\\fs24\\lang1050\nDobar dan \n\\par }\n", ""},
        {"{\\rtf1 x}\n\n", ""},                     // white space after the end is fine
        {"{\\rtf1 x}y", "After@9"},
        {"{\\rtf1 x}{\\b y}", "After@9"},           // one report for all that follows
        {"{\\rtf1 x", "Unclosed@0"},
        {"\n{\\rtf1 x}", "NotDoc@0"},
        {"{\\rtf1 x}}", "After@9 Stray@9"},
        {"{\\b x}", "NotDoc@0"},
    };
    for (const FaultCase& c : cases)
        EXPECT_EQ(c.want, faults(c.text, RtfScope::kDocument)) << "text [" << c.text << "]";
}

TEST(RtfCheck, DescribesWhereAndWhat) {
    std::string text = "{\\rtf1\n\\par ok\n  \\'zz rest of the line\nnext}";
    std::vector<RtfProblem> p = rtf_check(text, RtfCheckOptions{});
    ASSERT_EQ(1u, p.size());
    EXPECT_EQ(3, p[0].line);
    EXPECT_EQ(3, p[0].column);
    EXPECT_EQ("line 3, column 3: \\' not followed by two hex digits: [\\'zz rest of the line]",
              rtf_describe(text, p[0]));
}

}  // namespace
