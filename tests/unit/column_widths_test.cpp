/*
 * Checks how column_edges turns a column specification and measured cell extents into right edges.
 * Each table row's specification goes through parse_column_spec, and the resulting columns, the
 * cells, the width and the fill mode then go to column_edges, whose running totals are compared
 * exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extended/tables/column_spec.h"
#include "extended/tables/column_widths.h"

namespace {

TEST(ColumnEdges, NaturalWidthsSpansAndTheFallback) {
    struct Case {
        const char* what;
        const char* spec;
        // First column, last column, content width: {0, 1, 2000} spans columns 0 and 1.
        std::vector<CellExtent> cells;
        int width;
        TableFill fill;
        std::vector<int> want;  // right edges
    };
    // Edges are cumulative. A cell of 400 gets 216 of padding, giving 616; 360 is the minimum. The
    // span of 2000 needs 2216, the two columns hold 1232, so each gains 492 and the first edge is
    // 1108. In the tabular* case 100 + 216 is first raised to 360; the 3560 left of 4536 is then
    // halved, giving 616 + 1780 = 2396.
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
    // Without columns there are no edges, even when a cell is given.
    EXPECT_TRUE(column_edges({}, {{0, 0, 100}}, 9072, TableFill::natural).empty());
}

}  // namespace
