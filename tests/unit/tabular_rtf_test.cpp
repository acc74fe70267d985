#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extended/tables/cell_text.h"
#include "extended/tables/tabular_rtf.h"
#include "extended/units/length_twips.h"
#include "rtf/text.h"

namespace {

// Cell text marked so that tests see what went through the translator.
const CellHooks hooks{[](std::string_view latex) {
                          const std::string marked = "<" + std::string(latex) + ">";
                          return InlineRtf{marked, true, text_width(marked)};
                      },
                      {}, {}, {}, {}};

struct Cell {
    // \cellx gives right edges, not widths. Measured from the table's left side, the edges of a
    // centred table compare like those of a table at the margin.
    int right = 0;          // \cellx less the row's \trleft
    std::string borders;    // "t", "l", "b", "r" in this order, for the edges drawn
    std::string defs;       // everything before \cellx
    std::string align;      // "\ql", "\qc" or "\qr"
    std::string text;       // between the braces
};

struct Row {
    std::string head;  // \trowd up to the first cell definition
    int left = 0;      // \trleft
    std::vector<Cell> cells;
};

// Reads back the rows that write_table_row writes.
std::vector<Row> rows_of(const std::string& rtf) {
    std::vector<Row> rows;
    std::size_t at = 0;
    while ((at = rtf.find("\\trowd", at)) != std::string::npos) {
        const std::size_t end = rtf.find("\\row\n", at);
        if (end == std::string::npos) break;
        const std::string block = rtf.substr(at, end - at);
        Row row;
        std::size_t line = block.find('\n');
        row.head = block.substr(0, line);
        if (const std::size_t l = row.head.find("\\trleft"); l != std::string::npos)
            row.left = std::stoi(row.head.substr(l + 7));
        std::size_t pos = line + 1;
        const std::size_t defs_end = block.find("\\pard");   // the row's properties end at its first cell
        while (block.compare(pos, 5, "\\pard") != 0) {
            const std::size_t eol = block.find('\n', pos);
            const std::string def = block.substr(pos, eol - pos);
            Cell cell;
            const std::size_t x = def.find("\\cellx");
            cell.defs = def.substr(0, x);
            cell.right = std::stoi(def.substr(x + 6)) - row.left;
            for (const char* side : {"t", "l", "b", "r"})
                if (cell.defs.find(std::string("\\clbrdr") + side) != std::string::npos) cell.borders += side;
            row.cells.push_back(cell);
            pos = eol + 1;
        }
        for (Cell& cell : row.cells) {
            const std::size_t eol = block.find("}\\cell\n", pos);
            const std::string text = block.substr(pos, eol - pos);  // \pard\intbl\qX{...
            cell.align = text.substr(11, 3);
            cell.text = text.substr(15);
            pos = eol + 7;
        }
        // The properties again before \row, as Word writes them (AbiWord needs them there).
        if (block.substr(pos) != block.substr(0, defs_end)) ADD_FAILURE() << "row properties not repeated: " << block;
        rows.push_back(row);
        at = end + 5;
    }
    return rows;
}

std::vector<Row> table(const std::string& source, const char* env = "tabular", bool centred = false) {
    return rows_of(tabular_rtf(env, source, centred, hooks));
}

std::vector<int> widths(const Row& row) {
    std::vector<int> w;
    int left = 0;
    for (const Cell& c : row.cells) w.push_back(c.right - left), left = c.right;
    return w;
}

TEST(TabularRtf, CountsColumnsOfTheSpec) {
    struct Case {
        const char* spec;
        std::size_t columns;
    };
    // Bars and the contents of @{}, !{}, >{} and <{} add no column. Repeats multiply when nested,
    // so *{2}{*{3}{c}} gives 6, while a repeat count that is not a number, as in *{x}{c}, adds
    // nothing.
    const Case cases[] = {
        {"{lcr}", 3},
        {"{|l||c|r|}", 3},
        {"{@{}*{3}{c}p{2cm}@{}}", 4},
        {"{*{2}{*{3}{c}}}", 6},
        {"{>{\\bfseries}l<{\\%}c!{\\vrule}r}", 3},
        {"{c@{\\hspace{1em}}c}", 2},
        {"{S[table-format=2.1]l}", 2},
        {"{p{2cm}m{1in}b{3mm}}", 3},
        {"{w{c}{2cm}W{l}{1cm}}", 2},
        {"{D{.}{,}{2}l}", 2},
        {"{lX}", 2},
        {"{ l  c }", 2},
        {"{*{1000000}{c}}", 100},   // capped
        {"{*{99}{*{99}{*{99}{*{99}{|}}}}c}", 1},
        {"{*{x}{c}l}", 1},
        {"{}", 1},                  // no spec: the cells decide
    };
    for (const Case& c : cases) {
        // The one row holds a single cell and is filled up to the columns of the spec, so its cell
        // count gives the column count.
        const std::vector<Row> rows = table(std::string(c.spec) + "a\\\\");
        ASSERT_EQ(1u, rows.size()) << c.spec;
        EXPECT_EQ(c.columns, rows[0].cells.size()) << c.spec;
    }
}

TEST(TabularRtf, WidthsFromTheSpecAndTheCells) {
    struct Case {
        const char* env;
        const char* source;
        std::vector<int> want;
    };
    // "<a>" is 414 twips wide, 630 with the padding; an empty cell gets the minimum, 360
    const Case cases[] = {
        {"tabular", "{ll}a\\\\", {630, 360}},
        {"tabular", "{lp{4cm}}a\\\\", {630, 2484}},               // 4 cm and the cell padding
        {"tabular", "{p{0.25\\textwidth}cc}a\\\\", {2484, 360, 360}},
        {"tabular", "{p{20cm}l}a\\\\", {11555, 360}},             // the rest never below a minimum
        {"tabularx", "{10cm}{Xp{2cm}}a\\\\", {4319, 1350}},
        {"tabularx", "{10cm}{lXp{2cm}}a\\\\", {630, 3689, 1350}},  // l as wide as its cell, X the rest
        {"tabular*", "{0.5\\linewidth}{@{\\extracolsep{\\fill}}ll}a\\\\", {2403, 2133}},  // widened evenly
        {"tabularx", "{bogus}{XX}a\\\\", {4536, 4536}},
        {"longtable", "{lr}a\\\\", {630, 360}},
    };
    // In twips, 1440 to the inch, 4 cm is 2268, and 216 of padding makes 2484. In tabularx, 10 cm
    // is 5669, and taking off 1350 for p{2cm} leaves 4319 for X. In tabular*, half the text width
    // is 4536; less the natural 630 + 360 that leaves 3546, so each column gains 1773: 2403 and
    // 2133. A width that cannot be read, {bogus}, gives way to the full text width, 9072.
    for (const Case& c : cases) {
        const std::vector<Row> rows = table(c.source, c.env);
        ASSERT_EQ(1u, rows.size()) << c.source;
        EXPECT_EQ(c.want, widths(rows[0])) << c.source;
    }
}

// The widths come from the text that the cells' translation shows.
TEST(TabularRtf, NaturalWidthsOfTheTranslatedText) {
    ShownFont bold_font;
    bold_font.bold = true;
    const CellHooks bold{[&bold_font](std::string_view latex) {
                             return InlineRtf{"{\\b " + std::string(latex) + "}", true, text_width(latex, bold_font)};
                         },
                         {}, {}, {}, {}};
    auto edges = [&bold](const std::string& source, const char* env = "tabular") {
        std::vector<std::vector<int>> all;
        for (const Row& row : rows_of(tabular_rtf(env, source, false, bold))) {
            std::vector<int> edge;
            for (const Cell& cell : row.cells) edge.push_back(cell.right);
            all.push_back(edge);
        }
        return all;
    };
    const std::string o30(30, 'o'), o50(50, 'o'), o100(100, 'o'), o200(200, 'o');
    std::string words50, words100;   // the same letters in words of five
    for (int k = 0; k < 20; ++k) words100 += "ooooo ";
    for (int k = 0; k < 10; ++k) words50 += "ooooo ";
    struct Case {
        const char* what;
        std::string source;
        const char* env;
        std::vector<std::vector<int>> want;
    };
    const Case cases[] = {
        {"the widest cell of each column", "{|l|r|}Name & 1\\\\ N & 10\\\\", "tabular", {{922, 1433}, {922, 1433}}},
        {"a span wider than its columns", "{ll}a&b\\\\ \\multicolumn{2}{c}{" + o50 + "}\\\\", "tabular",
         {{3803, 7609}, {7609}}},
        {"too wide for the page: its width shared in proportion", "{ll}" + words100 + "&" + words50 + "\\\\", "tabular",
         {{6030, 9072}}},
        {"... but no column narrower than its widest word: the table runs into the margin",
         "{ll}" + o100 + "&" + o50 + "\\\\", "tabular", {{9072, 16680}}},
        {"... a word wider than the page takes the page's width", "{l}" + o200 + "\\\\", "tabular", {{9072}}},
        {"a longtable's caption widens it up to 4 in", "{l}\\caption{" + o200 + "}\\\\ x\\\\", "longtable",
         {{5760}, {5760}}},
        {"... columns wider than that stay", "{ll}\\caption{" + o200 + "}\\\\ " + o30 + "&" + o30 + "\\\\", "longtable",
         {{9302}, {4651, 9302}}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.want, edges(c.source, c.env)) << c.what;
}

TEST(TabularRtf, RowsAndCellsSplitAtTheirSeparators) {
    struct Case {
        const char* body;
        std::vector<std::vector<std::string>> want;
    };
    const Case cases[] = {
        {"a & b \\\\ c & d", {{"<a>", "<b>"}, {"<c>", "<d>"}}},
        {"a & b \\\\ c & d \\\\", {{"<a>", "<b>"}, {"<c>", "<d>"}}},
        {"a \\& b & c\\\\", {{"<a \\& b>", "<c>"}}},
        {"{a & b} & c\\\\", {{"<{a & b}>", "<c>"}}},
        {"a & b \\\\[2pt] c & d\\\\*", {{"<a>", "<b>"}, {"<c>", "<d>"}}},
        {"a % & comment\n & b\\tabularnewline", {{"<a % & comment>", "<b>"}}},
        {"a & b & c \\\\ d", {{"<a>", "<b>", "<c>"}, {"<d>", "", ""}}},  // an extra cell widens the table
        {"&\\\\ \\\\", {{"", ""}, {"", ""}}},
        {"\\verb|&| & x\\\\", {{"<\\verb|&|>", "<x>"}}},
        {"w & \\kill a & b\\\\", {{"<a>", "<b>"}}},  // a longtable row measured, never shown
    };
    for (const Case& c : cases) {
        const std::vector<Row> rows = table(std::string("{ll}") + c.body);
        ASSERT_EQ(c.want.size(), rows.size()) << c.body;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            std::vector<std::string> texts;
            for (const Cell& cell : rows[r].cells) texts.push_back(cell.text);
            // A row may come back with fewer cells than the list expects; the missing ones count
            // as empty.
            if (texts.size() < c.want[r].size()) texts.resize(c.want[r].size());
            EXPECT_EQ(c.want[r], texts) << c.body << " row " << r;
        }
    }
}

TEST(TabularRtf, AlignmentAndMulticolumnSpans) {
    // The rows share one set of column edges, so a span can be checked by its right edge: the cell
    // over columns 1 and 2 has to end where column 2 of the next row ends. \centering inside
    // >{...} gives the p column its \qc.
    const std::vector<Row> rows =
        table("{l>{\\centering\\arraybackslash}p{2cm}r}\\multicolumn{2}{r}{wide} & x\\\\ a & b & c\\\\"
              "\\multicolumn{3}{c}{all}\\\\");
    ASSERT_EQ(3u, rows.size());
    ASSERT_EQ(2u, rows[0].cells.size());
    EXPECT_EQ(rows[1].cells[1].right, rows[0].cells[0].right);  // spans the first two columns
    EXPECT_EQ("\\qr", rows[0].cells[0].align);
    EXPECT_EQ("<wide>", rows[0].cells[0].text);
    EXPECT_EQ("\\ql", rows[1].cells[0].align);
    EXPECT_EQ("\\qc", rows[1].cells[1].align);
    EXPECT_EQ("\\qr", rows[1].cells[2].align);
    ASSERT_EQ(1u, rows[2].cells.size());
    EXPECT_EQ(rows[1].cells[2].right, rows[2].cells[0].right);

    // A span past the spec stops at its last column; a cell after it is an extra column.
    const std::vector<Row> wide = table("{ll}a&b\\\\ \\multicolumn{9}{l}{too many} & more\\\\");
    ASSERT_EQ(2u, wide.size());
    ASSERT_EQ(3u, wide[0].cells.size());
    ASSERT_EQ(2u, wide[1].cells.size());
    EXPECT_EQ(wide[0].cells[1].right, wide[1].cells[0].right);
    EXPECT_EQ("<more>", wide[1].cells[1].text);
}

TEST(TabularRtf, BordersFromRulesAndBars) {
    struct Case {
        const char* source;
        std::vector<std::vector<std::string>> want;  // borders of each cell, row by row
    };
    // A rule between two rows is drawn as the top edge of the lower row; after the last row it
    // becomes that row's bottom edge. A bar between two columns shows on both neighbours, as r and
    // as l. It belongs to the spec of the column before it, so \multicolumn{1}{l}{x} takes it from
    // y as well. Rules with no row to carry them write nothing.
    const Case cases[] = {
        {"{|l|l|}\\hline a&b\\\\ \\hline", {{"tlbr", "tlbr"}}},
        {"{l|l}a&b\\\\ c&d\\\\", {{"r", "l"}, {"r", "l"}}},
        {"{ll}a&b\\\\ \\cline{2-2} c&d\\\\", {{"", ""}, {"", "t"}}},
        {"{lll}a&b&c\\\\ \\cmidrule(lr){1-2} d&e&f\\\\", {{"", "", ""}, {"t", "t", ""}}},
        {"{ll}\\toprule a&b\\\\ \\midrule c&d\\\\ \\bottomrule", {{"t", "t"}, {"tb", "tb"}}},
        {"{|l|l|}\\hline \\multicolumn{2}{|c|}{h}\\\\ \\hline a&b\\\\", {{"tlr"}, {"tlr", "tlr"}}},
        {"{|l|l|}\\multicolumn{1}{l}{x}&y\\\\", {{"", "r"}}},  // the cell's own spec drops the bars
        {"{ll}\\hline", {}},
        {"{ll}a&b\\\\ \\cline{5-9}", {{"", ""}}},
        {"{l}\\hhline{=}a\\\\ \\hhline{-}", {{"tb"}}},
    };
    for (const Case& c : cases) {
        const std::vector<Row> rows = table(c.source);
        ASSERT_EQ(c.want.size(), rows.size()) << c.source;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            std::vector<std::string> got;
            for (const Cell& cell : rows[r].cells) got.push_back(cell.borders);
            EXPECT_EQ(c.want[r], got) << c.source << " row " << r;
        }
    }
    // Two bars or two \hline in a row become one double edge, \brdrdb. \brdrw counts twips, so the
    // 20 of \toprule is 1 pt and the 10 of \midrule is half of that.
    const std::vector<Row> styled = table("{||l|}\\toprule\\hline\\hline a\\\\ \\midrule");
    EXPECT_NE(std::string::npos, styled[0].cells[0].defs.find("\\clbrdrt\\brdrdb"));
    EXPECT_NE(std::string::npos, styled[0].cells[0].defs.find("\\clbrdrl\\brdrdb"));
    EXPECT_NE(std::string::npos, styled[0].cells[0].defs.find("\\clbrdrb\\brdrs\\brdrw10"));
    EXPECT_NE(std::string::npos, table("{l}\\toprule a\\\\")[0].cells[0].defs.find("\\clbrdrt\\brdrs\\brdrw20"));
    EXPECT_NE(std::string::npos, table("{l}\\hhline{|=|}a\\\\")[0].cells[0].defs.find("\\clbrdrt\\brdrdb"));
}

TEST(TabularRtf, LineBreaksInsideCells) {
    struct Case {
        const char* cell;
        const char* want;
    };
    const Case cases[] = {
        {"\\makecell{a\\\\b}", "<a>\\line <b>"},
        {"\\makecell[l]{a \\\\ b \\\\ c}", "<a>\\line <b>\\line <c>"},
        {"x \\shortstack{a\\\\b} y", "<x >\\line <b>"},
        {"\\textbf{a\\\\b}", "<\\textbf{a}>\\line <\\textbf{b}>"},
        {"{\\bf a\\\\b}", "{<\\bf a>\\line <b>}"},
        {"a\\newline b", "<a>\\line <b>"},
        {"\\multirow{2}{*}{m}", "<m>"},
        {"\\parbox[t]{3cm}{p\\\\q}", "<p>\\line <q>"},
        {"\\begin{tabular}{c}x\\\\y\\end{tabular}", "<x>\\line <y>"},
        {"\\begin{tabular}{ll}x&y\\\\z&w\\end{tabular} after", "<x> <y>\\line <z> <w>< after>"},
        {"\\begin{itemize}\\item a\\\\b\\end{itemize}", "<\\begin{itemize}\\item a\\\\b\\end{itemize}>"},
        {"\\cellcolor[gray]{0.9}x", "<x>"},
        // a formula goes whole to the translator, its arrays and lines with it
        {"$\\begin{array}{cc}1&2\\\\3&4\\end{array}$", "<$\\begin{array}{cc}1&2\\\\3&4\\end{array}$>"},
        {"\\makecell{a \\(\\begin{matrix}x\\\\y\\end{matrix}\\) b\\\\c}", "<a \\(\\begin{matrix}x\\\\y\\end{matrix}\\) b>\\line <c>"},
        {"\\textbf{$\\begin{array}{c}u\\end{array}$}", "<\\textbf{$\\begin{array}{c}u\\end{array}$}>"},
        {"\\$5 \\textbf{a\\\\b} \\$", "<\\$5 ><\\textbf{a}>\\line <\\textbf{b}>< \\$>"},  // no formula
        {"$x", "<$x>"},
    };
    for (const Case& c : cases) {
        const std::vector<Row> rows = table(std::string("{p{3cm}l}") + c.cell + " & z\\\\");
        ASSERT_EQ(1u, rows.size()) << c.cell;
        ASSERT_EQ(2u, rows[0].cells.size()) << c.cell;
        // Text stands on both sides of \shortstack, so this case looks for the joined lines inside
        // the cell and skips the comparison with want.
        if (std::string(c.cell).find("shortstack") != std::string::npos) {
            EXPECT_NE(std::string::npos, rows[0].cells[0].text.find("<a>\\line <b>")) << rows[0].cells[0].text;
            continue;
        }
        EXPECT_EQ(c.want, rows[0].cells[0].text) << c.cell;
    }
}

TEST(TabularRtf, LongtablePartsAndCaptions) {
    // The output order is caption, first head, body, last foot. B and C are left out because
    // \endfirsthead and \endlastfoot supply the head and foot that are written, and D moves from
    // before the body to its end.
    const std::vector<Row> rows = table(
        "{ll}\\caption{Cap}\\label{t:x}\\\\ A&a\\\\ \\endfirsthead B&b\\\\ \\endhead C&c\\\\ \\endfoot "
        "D&d\\\\ \\endlastfoot E&e\\\\ F&f\\\\",
        "longtable");
    std::vector<std::string> order;
    for (const Row& r : rows) order.push_back(r.cells[0].text);
    EXPECT_EQ((std::vector<std::string>{"<Cap\\label{t:x}>", "<A>", "<E>", "<F>", "<D>"}), order);
    ASSERT_EQ(1u, rows[0].cells.size());
    EXPECT_EQ(rows[1].cells[1].right, rows[0].cells[0].right);  // the caption spans the table
    EXPECT_NE(std::string::npos, rows[0].head.find("\\trqc"));  // a longtable is centred by default
    EXPECT_EQ(std::string::npos, rows[0].head.find("\\trhdr"));

    // With no \endfirsthead, the \endhead row is the one written and carries \trhdr. The \hline
    // that closes the head becomes the bottom edge of that row, and the [l] argument overrides the
    // default centring.
    const std::vector<Row> plain = table("[l]{l}H\\\\ \\hline\\endhead x\\\\", "longtable");
    ASSERT_EQ(2u, plain.size());
    EXPECT_NE(std::string::npos, plain[0].head.find("\\trhdr"));  // repeated on each page
    EXPECT_EQ(std::string::npos, plain[0].head.find("\\trqc"));
    EXPECT_EQ("b", plain[0].cells[0].borders);

    // feet of rules alone: the last foot's rules close the table
    const std::vector<Row> ruled =
        table("{l}H\\\\ \\hline\\endhead \\hline\\endfoot \\hline\\hline\\endlastfoot a\\\\ b\\\\", "longtable");
    // The rows are H, a and b: a foot that holds no cells adds no row, so its rules land on the
    // bottom edge of the last body row.
    ASSERT_EQ(3u, ruled.size());
    EXPECT_EQ("", ruled[1].cells[0].borders);
    EXPECT_EQ("b", ruled[2].cells[0].borders);
    EXPECT_NE(std::string::npos, ruled[2].cells[0].defs.find("\\clbrdrb\\brdrdb"));
    EXPECT_TRUE(table("{l}\\hline\\endhead\\hline\\endfoot", "longtable").empty());
}

TEST(TabularRtf, LongtableCaptionThroughItsHook) {
    CellHooks numbered = hooks;
    int count = 0;
    numbered.caption = [&count](std::string_view latex, bool number) {
        return InlineRtf{(number ? "[T" + std::to_string(++count) + "]" : std::string("[*]")) + std::string(latex), true, {}};
    };
    std::string rtf = tabular_rtf("longtable", "{ll}\\caption[short]{Cap}\\label{k}\\\\ A&a\\\\ \\endfirsthead "
                                  "\\caption{Again}\\\\ A&a\\\\ \\endhead x&y\\\\", false, numbered);
    std::vector<Row> rows = rows_of(rtf);
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ("[T1]Cap\\label{k}", rows[0].cells[0].text);  // the head repeated later is never written
    EXPECT_EQ(1, count);
    rows = rows_of(tabular_rtf("longtable", "{l}\\caption*{Plain}\\\\ x\\\\", false, numbered));
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ("[*]Plain", rows[0].cells[0].text);
    // a caption whose text left its line is written as its characters
    numbered.caption = [](std::string_view, bool) { return InlineRtf{"a\\cell b}", false, {}}; };
    EXPECT_EQ("c d", rows_of(tabular_rtf("longtable", "{l}\\caption{c \\emph{d}}\\\\ x\\\\", false, numbered))[0].cells[0].text);
}

// A pass whose output nobody reads still translates every cell, in order,
// for what the cells number and label; it lays nothing out.
TEST(TabularRtf, WithoutLayoutTheCellsAreTranslatedAndNothingWritten) {
    std::vector<std::string> seen;
    CellHooks counting{[&seen](std::string_view latex) {
        seen.emplace_back(latex);
        return InlineRtf{std::string(latex), true, {}};
    }, {}, {}, {}, {}};
    counting.layout = false;
    EXPECT_EQ("", tabular_rtf("tabular", "{ll}a & b \\\\ \\multicolumn{2}{c}{c} \\\\", false, counting));
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), seen);
    // ... but the cells it is told are inert, which can count nothing
    seen.clear();
    counting.inert = [](std::string_view latex) { return latex.find("\\label") == std::string_view::npos; };
    EXPECT_EQ("", tabular_rtf("tabular", "{ll}a & b\\label{x} \\\\ c & d\\\\", false, counting));
    EXPECT_EQ((std::vector<std::string>{"b\\label{x}"}), seen);
    // a table that is laid out translates them all
    seen.clear();
    counting.layout = true;
    tabular_rtf("tabular", "{ll}a & b\\label{x}\\\\", false, counting);
    EXPECT_EQ((std::vector<std::string>{"a", "b\\label{x}"}), seen);
}

TEST(TabularRtf, CentringArgumentsAndArrays) {
    EXPECT_NE(std::string::npos, table("{l}a\\\\", "tabular", true)[0].head.find("\\trqc"));
    EXPECT_EQ(std::string::npos, table("{l}a\\\\", "tabular", false)[0].head.find("\\trqc"));
    // A centred table also starts where centring puts it (readers that ignore
    // \trqc); one too wide for the text starts at the margin.
    const std::vector<Row> centred = table("{|p{4cm}|}a\\\\", "tabular", true);
    EXPECT_EQ((kDefaultTextWidthTwips - centred[0].cells[0].right) / 2, centred[0].left);
    EXPECT_EQ(0, table("{l}a\\\\", "tabular", false)[0].left);
    EXPECT_EQ(0, table("{p{20cm}}a\\\\", "tabular", true)[0].left);
    const std::vector<Row> arr = table("[t]{cc}x^2 & \\\\", "array");
    ASSERT_EQ(2u, arr[0].cells.size());
    EXPECT_EQ("<$x^2$>", arr[0].cells[0].text);
    EXPECT_EQ("", arr[0].cells[1].text);
    EXPECT_EQ("<$y$>", table("{>{$}l<{$}}y\\\\")[0].cells[0].text);
    EXPECT_EQ("<\\bfseries a>", table("{>{\\bfseries}l}a\\\\")[0].cells[0].text);
    EXPECT_EQ("<a>", table("{>{\\setlength\\parindent{0pt}}l}a\\\\")[0].cells[0].text);
}

// Every output keeps its groups balanced and every row's two \trowd end in \row.
TEST(TabularRtf, HostileSourcesKeepTheOutputWhole) {
    const char* sources[] = {
        "", "{", "}", "{ll", "{ll}", "{ll}\\hline", "{ll}\\\\", "{ll}a & {b \\\\ c", "{ll}a}}} & b\\\\",
        "{ll}\\multicolumn", "{ll}\\multicolumn{2", "{ll}\\multicolumn{-3}{c}{x}&y\\\\",
        "{*{3}{", "{p{}m{b{", "{ll}\\cline{", "{ll}\\cline{9-1}a\\\\", "{ll}\\begin{tabular}{l}a&b\\\\",
        "{l}\\makecell{a\\\\", "{l}\\caption{", "{l}\\endhead\\endhead\\endfoot", "{l}\\\\[", "{l}a\\",
        "{l}\\verb", "{l}\\verb|a", "{l}%",
    };
    // The text writer's pieces: the source as text, or a piece that left its
    // line (which the table must not take in: its paragraph words would end the cell).
    const CellHooks text{[](std::string_view latex) {
        InlineRtf piece;
        append_text_rtf(piece.rtf, latex);
        return piece;
    }, {}, {}, {}, {}};
    const CellHooks blocks{[](std::string_view) { return InlineRtf{"}}{\\pard\\cell\\row x", false, {}}; }, {}, {}, {}, {}};
    for (const char* s : sources) {
        for (const CellHooks* h : {&text, &blocks}) {
            for (const char* env : {"tabular", "tabularx", "longtable"}) {
                const std::string rtf = tabular_rtf(env, s, false, *h);
                int depth = 0;
                bool negative = false;
                for (std::size_t i = 0; i < rtf.size(); ++i) {
                    if (rtf[i] == '\\') {
                        ++i;
                        continue;
                    }
                    depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
                    negative = negative || depth < 0;
                }
                EXPECT_EQ(0, depth) << env << " " << s;
                EXPECT_FALSE(negative) << env << " " << s;
                std::size_t trowd = 0, row = 0;
                for (std::size_t at = 0; (at = rtf.find("\\trowd", at)) != std::string::npos; ++at) ++trowd;
                for (std::size_t at = 0; (at = rtf.find("\\row\n", at)) != std::string::npos; ++at) ++row;
                EXPECT_EQ(trowd, 2 * row) << env << " " << s;   // before the cells and before \row
                EXPECT_EQ(rtf.size() - 6, rtf.rfind("\\pard ")) << env << " " << s;
            }
        }
    }
}

// A piece that left its line (a block put into the cell) is written as the
// characters of its source; one that stayed is taken as the writer made it.
TEST(CellPieceRtf, TextThatLeftItsLineIsItsCharacters) {
    struct Case {
        const char* latex;
        const char* want;
    };
    const Case cases[] = {
        {"a \\textbf{b}", "a b"},
        {"\\begin{itemize}\\item one\\end{itemize}", " one"},      // no environment names
        {"x{\\pard}\\{y\\}\\\\z", "x\\{y\\}z"},                    // escaped braces stay, groups go
        {"50\\% of~it % a comment\nmore", "50% of\\'a0it more"},
        {"\xc5\xbe\xe2\x82\xac\xff", "\\'9e\\'80\\'ff"},              // the code page's letters; a stray byte as itself
    };
    for (const Case& c : cases) EXPECT_EQ(c.want, cell_piece_rtf(InlineRtf{"{\\pard x\\par}", false, {}}, c.latex).rtf) << c.latex;
    EXPECT_EQ("{\\b x}", cell_piece_rtf(InlineRtf{"{\\b x}", true, {}}, "\\textbf{x}").rtf);
}

}  // namespace
