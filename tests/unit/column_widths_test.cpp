#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extended/tables/column_spec.h"
#include "extended/tables/column_widths.h"

namespace {

TEST(RtfTextTwips, VisibleLettersAtTheirSizes) {
    struct Case {
        const char* rtf;
        int want;
    };
    // "o" is half the font size wide, a tenth more for bold and other fonts: 132 twips at 12 pt
    const Case cases[] = {
        {"", 0},
        {"o", 132},
        {"oo", 264},
        {"ii", 146},                         // narrow letters
        {"MM", 469},                         // wide ones
        {"\\b o\\b0 ", 147},                 // control words show nothing; bold is wider
        {"ooo\\line o", 396},                // the longest line counts
        {"o\\par oooo", 528},
        {"\\fs48 o", 264},                   // the font size the text switches to
        {"{\\fs12 oo}o", 264},               // ... inside its group only
        {"\\fs12 o\\plain o", 198},
        {"\\f21 ii\\f53 ii", 463},           // the fixed-width font: 600 thousandths a letter
        {"\\'8a", 132},                      // one letter past ASCII
        {"\\u352?", 132},                    // its fallback letter not shown
        {"\\u352\\'8a", 132},
        {"\\u20013?", 264},                  // CJK: as wide as the font size
        {"\xc5\xa0", 132},                   // UTF-8: counted once
        {"\\emdash", 264},
        {"\\~\\{", 66 + 126},
        {"{\\*\\bkmkstart x}o{\\*\\bkmkend x}", 132},
        {"o{\\footnote a long footnote text}", 132},
        {"{\\field{\\*\\fldinst PAGEREF x}{\\fldrslt o}}", 132},
        {"{\\pict\\pngblip\\picw40\\pich20\\picwgoal1134\\pichgoal567\n89504e47}", 1134},  // its goal width
        {"{\\pict\\picwgoal1134 {\\*\\blipuid 1}00}o", 1266},
    };
    for (const Case& c : cases) EXPECT_EQ(c.want, rtf_text_twips(c.rtf)) << c.rtf;
}

TEST(RtfTextTwips, BrokenOrHugeRtfStaysBounded) {
    const char* sources[] = {"\\", "{", "{{{o", "}}}o", "\\'", "\\'8", "\\u", "\\u-", "\\u99999999999999999999",
                             "{\\*", "{\\pict\\picwgoal99999999999999999999", "\\fs99999999999999 o", "\\fs0 o"};
    for (const char* s : sources) {
        const int twips = rtf_text_twips(s);
        EXPECT_GE(twips, 0) << s;
        EXPECT_LE(twips, 1 << 24) << s;
    }
    EXPECT_EQ(2200, rtf_text_twips("\\fs99999999999999 o"));  // the size is capped at 200 pt
    EXPECT_EQ(132, rtf_text_twips("}}}o"));
    std::string deep(1000, '{');
    deep += "\\fs48 o";
    EXPECT_EQ(264, rtf_text_twips(deep));
    EXPECT_EQ(1 << 24, rtf_text_twips(std::string(200000, 'W')));
}

TEST(ColumnEdges, NaturalWidthsSpansAndTheFallback) {
    struct Case {
        const char* what;
        const char* spec;
        std::vector<CellExtent> cells;
        int width;
        TableFill fill;
        std::vector<int> want;  // right edges
    };
    const Case cases[] = {
        {"the widest cell and the padding", "ll", {{0, 0, 400}, {0, 0, 100}, {1, 1, 300}}, 9072, TableFill::natural,
         {616, 1132}},
        {"never below the minimum", "lcr", {{0, 0, 0}, {1, 1, 100}}, 9072, TableFill::natural, {360, 720, 1080}},
        {"a span wider than its columns widens them evenly", "ll", {{0, 0, 400}, {1, 1, 400}, {0, 1, 2000}}, 9072,
         TableFill::natural, {1108, 2216}},
        {"a span narrower than its columns changes nothing", "ll", {{0, 0, 400}, {1, 1, 400}, {0, 1, 500}}, 9072,
         TableFill::natural, {616, 1232}},
        {"a span widens the l, c, r columns only", "p{2cm}l", {{0, 1, 3000}}, 9072, TableFill::natural,
         {1350, 3216}},
        {"too wide: shrunk in proportion to the width", "ll", {{0, 0, 8000}, {1, 1, 4000}}, 9072,
         TableFill::natural, {5995, 9072}},
        {"... none below the minimum", "lll", {{0, 0, 20000}, {1, 1, 0}, {2, 2, 10}}, 9072, TableFill::natural,
         {8352, 8712, 9072}},
        {"... around the fixed columns", "lp{4cm}l", {{0, 0, 8000}, {2, 2, 8000}}, 9072, TableFill::natural,
         {3294, 5778, 9072}},
        {"fixed columns past the width leave the minimum", "p{20cm}l", {{1, 1, 5000}}, 9072, TableFill::natural,
         {11555, 11915}},
        {"X columns take what the others leave", "lXX", {{0, 0, 400}, {1, 1, 9999}}, 9072, TableFill::natural,
         {616, 4844, 9072}},
        {"... the others shrinking to leave them the minimum", "lX", {{0, 0, 20000}}, 9072, TableFill::natural,
         {8712, 9072}},
        {"tabular*: the l, c, r columns widened evenly to the width", "ll", {{0, 0, 400}, {1, 1, 100}}, 4536,
         TableFill::fill, {2396, 4536}},
        {"... or shrunk to it", "ll", {{0, 0, 4000}, {1, 1, 4000}}, 4536, TableFill::fill, {2268, 4536}},
        {"cells outside the columns are not counted", "ll", {{5, 5, 99999}, {1, 0, 99999}, {-1, 0, 99999}}, 9072,
         TableFill::natural, {360, 720}},
    };
    for (const Case& c : cases) {
        const std::vector<ColumnSpec> columns = parse_column_spec(c.spec);
        EXPECT_EQ(c.want, column_edges(columns, c.cells, c.width, c.fill)) << c.what;
    }
    EXPECT_TRUE(column_edges({}, {{0, 0, 100}}, 9072, TableFill::natural).empty());
}

}  // namespace
