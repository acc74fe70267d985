#include <gtest/gtest.h>

#include <string>

#include "extended/engine/outline.h"
#include "extended/engine/translator.h"
#include "extended/structure/counters.h"

namespace {

// Translates body text (collected, not written) and returns what pass 1's
// outline holds afterwards.
std::vector<OutlineEntry> outline_of(const std::string& body) {
    reset_counters();
    reset_outline();
    CharStream in(nullptr);
    in.unread(body);
    Translator t(in, false, false);
    t.run();
    outline_next_pass();
    return previous_outline();
}

TEST(XOutline, HeadingsAndCaptionsWithNumbersAndPlainTitles) {
    const auto o = outline_of(
        "\\section{Prvi \\emph{dio}}\\label{a} Tekst \\textbf{b}.\n"
        "\\subsection*{Bez}\n"
        "\\begin{figure}\\caption{Slika \\v{c}}\\end{figure}\n"
        "\\begin{table}\\caption{T}\\end{table}\n");
    ASSERT_EQ(o.size(), 4u);
    EXPECT_EQ(o[0].level, static_cast<int>(Level::section));
    EXPECT_EQ(o[0].number, "1");
    EXPECT_EQ(o[0].title, "Prvi dio");
    EXPECT_EQ(o[1].number, "");
    EXPECT_EQ(o[1].title, "Bez");
    EXPECT_EQ(o[2].level, -1);
    EXPECT_EQ(o[2].number, "1");
    EXPECT_EQ(o[2].title, "Slika \xc4\x8d");
    EXPECT_EQ(o[3].level, -2);
    EXPECT_EQ(o[3].title, "T");
    reset_outline();
    reset_counters();
}

// Text after a heading or a nested group in it is not part of the title.
TEST(XOutline, TitleEndsWithItsGroup) {
    const auto o = outline_of("\\section{A {b} c} d {e}\n\n\\section{Runaway\n\nafter}");
    ASSERT_EQ(o.size(), 2u);
    EXPECT_EQ(o[0].title, "A b c");
    EXPECT_EQ(o[1].title, "Runaway");
    reset_outline();
    reset_counters();
}

}  // namespace
