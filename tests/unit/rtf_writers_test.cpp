#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extended/engine/list_plan.h"
#include "rtf/contents.h"
#include "rtf/field.h"
#include "rtf/list.h"
#include "rtf/title.h"
#include "tests/rtfcheck/rtf_check.h"

namespace {

void expect_groups_balanced(const std::string& rtf) {
    RtfCheckOptions options;
    // Group scope checks the braces without asking for a whole document, as these outputs have no
    // \rtf header.
    options.scope = RtfScope::kGroups;
    options.strict = true;
    for (const RtfProblem& p : rtf_check(rtf, options)) ADD_FAILURE() << rtf_describe(rtf, p);
}

TEST(RtfWriters, EveryWriterLeavesItsGroupsBalanced) {
    reset_list_plan();
    list_begin(ListKind::itemize);
    list_item(false);
    list_begin(ListKind::enumerate);
    list_item(false);
    list_end();
    list_end();
    list_begin(ListKind::bibliography);
    list_item(false);
    list_end();
    std::string out;
    write_list_table(out, list_specs, list_styles);
    write_list_item_start(out, 1, 0, "\\'95");
    write_own_label(out, "x)", true, true);
    write_hyperlink(out, "http://a.b/{x}", "a {\\i b}");
    write_internal_link(out, "sec:one", "one");
    write_bookmark(out, "sec:one", "One");
    write_title_block(out, "T", {"A", "B"}, "D");
    write_contents(out, {{0, "1", "Uvod", "", 0}, {1, "1.1", "Dalje", "toc_2", 4}}, true, " ", 9071);
    expect_groups_balanced(out);
}

TEST(RtfWriters, ContentsEntriesEndInTheirPageNumber) {
    // An entry with a bookmark links to it and ends, after a dot leader to
    // the right margin, in a PAGEREF field the reader computes; its cached
    // result is the estimate. One without stays as it was, and so does
    // every entry when no right tab is given.
    std::string out;
    write_contents(out, {{0, "1", "Uvod", "toc_1", 3}, {0, "", "Sa\\'9eetak", "", 0}}, false, " ", 9071);
    EXPECT_EQ(out,
              "\\pard\\plain\\li850\\fi-850\\tx850\\tqr\\tldot\\tx9071\\sa60 1\\tab "
              "{\\field{\\*\\fldinst{HYPERLINK \\\\l \"b_toc_1\"}}{\\fldrslt{Uvod}}}\\tab "
              "{\\field{\\*\\fldinst PAGEREF b_toc_1 \\\\h }{\\fldrslt 3}}\\par\n"
              "\\pard\\plain\\li850\\fi-850\\tx850\\sa60 \\tab Sa\\'9eetak\\par\n");
    std::string plain;
    write_contents(plain, {{0, "1", "Uvod", "toc_1", 3}}, false);
    EXPECT_EQ(plain, "\\pard\\plain\\li850\\fi-850\\tx850\\sa60 1\\tab Uvod\\par\n");
}

TEST(RtfWriters, ListTableNumbersAndBullets) {
    const std::vector<ListLevelStyle> styles = {
        ListLevelStyle{}, list_level_style(ListKind::enumerate, 0), list_level_style(ListKind::itemize, 1),
        list_level_style(ListKind::bibliography, 0), list_level_style(ListKind::description, 0)};
    std::vector<ListSpec> lists(1);
    // Each entry is an index into styles, so level 0 uses the enumerate style at index 1; index 0
    // holds a default style. Indents grow by 567 per level, so \li2835 would belong to a fifth
    // level.
    lists[0].levels = {1, 2, 3, 4};
    lists[0].used = 4;
    std::string out;
    write_list_table(out, lists, styles);
    // "1." : two characters, the level-0 number then a dot
    EXPECT_NE(std::string::npos, out.find("\\levelnfc0\\levelnfcn0\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1"
                                          "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-397\\li567\\lin567}"));
    // an en dash bullet at level 1
    EXPECT_NE(std::string::npos, out.find("{\\leveltext\\'01\\'96;}{\\levelnumbers;}\\fi-397\\li1134"));
    // "[n]" at level 2: the number is the second character
    EXPECT_NE(std::string::npos, out.find("{\\leveltext\\'03[\\'02];}{\\levelnumbers\\'02;}"));
    // a level whose items carry their own labels: no label and nothing after it
    EXPECT_NE(std::string::npos, out.find("\\levelfollow2\\levelstartat1{\\leveltext\\'00;}"));
    // levels beyond the used ones are not written
    EXPECT_EQ(std::string::npos, out.find("\\li2835"));
    EXPECT_NE(std::string::npos, out.find("{\\listoverride\\listid1\\listoverridecount0\\ls1}"));
    // Without lists nothing is written, not even an empty table group.
    std::string none;
    write_list_table(none, {}, {});
    EXPECT_EQ("", none);
}

TEST(RtfWriters, LinkAddressesAreEscapedForTheFieldAndTheText) {
    std::string out;
    write_hyperlink(out, "http://x.org/a b\"c\\d{e}\xc5\xa1", "t");
    // Inside the field the address is percent-encoded, so a quote cannot end it early, and the two
    // UTF-8 bytes become %C5%A1. As visible text the same letter becomes \'9a, and braces and
    // backslashes get RTF escapes.
    EXPECT_EQ("{\\field{\\*\\fldinst{HYPERLINK \"http://x.org/a%20b%22c%5Cd%7Be%7D%C5%A1\"}}{\\fldrslt{t}}}", out);
    EXPECT_EQ("http://x.org/a\\{b\\}\\\\c\\'9a", url_text_rtf("http://x.org/a{b}\\c\xc5\xa1"));
    // Characters such as ":" and "-" become underscores after a "b_" prefix, and long names are
    // cut to 40 characters, the limit Word sets for bookmarks.
    EXPECT_EQ("b_sec_intro_2", bookmark_name("sec:intro-2"));
    EXPECT_EQ(40u, bookmark_name(std::string(100, 'k')).size());
}

}  // namespace
