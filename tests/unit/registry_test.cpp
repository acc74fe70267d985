/*
 * Checks the label registry that resolves references over two passes, together with the listing
 * and the figure handler that fill or show it. Labels are recorded in the first pass under the
 * number text in Num_S, each kind in its own table with rows counted from 1; copy_label_counts
 * then makes those rows visible to lookup_label and print_listing. All of this lives in global
 * state, so the order of calls matters and the fixture resets everything around each test. Figure
 * tests run the real handler between temporary files.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "driver/headings.h"
#include "driver/run.h"
#include "environments/figure.h"
#include "input/lines.h"
#include "output/fonts.h"
#include "output/output.h"
#include "state/numbering.h"
#include "state/options.h"

namespace {

// Starts each test in the first pass with empty tables, and clears the globals again afterwards so
// that nothing leaks into other suites.
class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        reset_all_state();
        set_pass_fonts();
        Pass_int = 1;
    }
    void TearDown() override { reset_all_state(); }

    // Records key under the number text num.
    static int record(LabelKind kind, const char* num, const char* key) {
        // record_label takes the number from Num_S, so that must be set first. The result is the
        // row used, or 0 when the label was not recorded.
        copy_fixed(Num_S, num);
        return record_label(kind, key);
    }
};

// Runs the figure handler on the lines that follow its opening line and
// returns what it wrote.
std::string run_figure(const std::string& inner, int star = 0) {
    // The handler reads from fp_1 and writes to fp_2, so both are set to temporary files before it
    // starts.
    fp_1 = std::tmpfile();
    fp_2 = std::tmpfile();
    groupdepth_int = 1;   // written inside the document's group
    std::fputs(inner.c_str(), fp_1);
    // Going from writing to reading on the same stream needs a repositioning call, and the handler
    // must start at the first line.
    std::rewind(fp_1);
    start_input(fp_1, "figure.tex");
    figure_environment(star);
    // Output has to reach fp_2 before it is rewound and read back.
    flush_output();
    std::rewind(fp_2);
    std::string out;
    // c is an int so that EOF stays distinct from every byte value.
    for (int c; (c = std::fgetc(fp_2)) != EOF;) out += static_cast<char>(c);
    // Closing comes after the reading, since a file from tmpfile is deleted when it is closed.
    close_all_files();
    return out;
}

TEST_F(Registry, ItemNumberTextCarriesTheChapterPrefix) {
    struct Case {
        int chap, n;
        const char* want;
    };
    // Chapter 0 means no chapter: item 1 is " (1)" and Chapt_S is empty. In chapter 2, Chapt_S is
    // "2." and item 3 becomes " (2.3)". The leading blank belongs to the number text.
    const Case cases[] = {
        {0, 1, " (1)"}, {0, 12, " (12)"}, {2, 3, " (2.3)"}, {10, 1, " (10.1)"},
    };
    for (const Case& c : cases) {
        Chap_int = c.chap;
        set_item_number(c.n);
        EXPECT_STREQ(c.want, Num_S) << c.chap << "/" << c.n;
        EXPECT_STREQ(c.chap ? (std::to_string(c.chap) + ".").c_str() : "", Chapt_S);
    }
}

TEST_F(Registry, LookupSearchesTablesThenFiguresThenEquations) {
    EXPECT_EQ(1, record(LabelKind::equation, " (3)", "k"));
    EXPECT_EQ(1, record(LabelKind::figure, " (2)", "k"));
    EXPECT_EQ(2, record(LabelKind::figure, " (4)", "f"));
    EXPECT_EQ(1, record(LabelKind::table, " (1)", "t"));
    EXPECT_EQ(2, record(LabelKind::table, " (5)", "t"));
    // Nothing is visible before the counts are copied for the second pass.
    EXPECT_EQ(" (?\?)", lookup_label("k"));
    ASSERT_TRUE(copy_label_counts());
    EXPECT_EQ(" (2)", lookup_label("k"));   // the figure hides the equation
    EXPECT_EQ(" (4)", lookup_label("f"));
    EXPECT_EQ(" (1)", lookup_label("t"));   // the first of two equal keys
    EXPECT_EQ(" (?\?)", lookup_label("K"));  // case-sensitive
    EXPECT_EQ(" (?\?)", lookup_label("t "));  // whole string
    EXPECT_EQ(" (?\?)", lookup_label(""));
    record(LabelKind::table, " (9)", "k");   // second pass: not recorded
    // Tables are searched first, so a visible table row for this key would have answered " (9)".
    // Recording after the counts were copied does not change what lookups find.
    EXPECT_EQ(" (2)", lookup_label("k"));
}

TEST_F(Registry, LabelIsRecordedOnlyInTheFirstPassUnderANumber) {
    struct Case {
        int pass;
        const char* num;
        int row;
    };
    // Only a real number text earns a row; an empty Num_S or one holding leftover paragraph
    // controls does not. Refused labels use up no row, so the two accepted ones land in rows 1 and
    // 2.
    const Case cases[] = {
        {1, "", 0},             // a starred item
        {1, "\\par\\par ", 0},  // after an unnumbered eqnarray row
        {2, " (1)", 0},
        {1, " (1)", 1},
        {1, "2.1", 2},          // a heading's number is a number text too
        {1, "\\par \\qr {\\b (4) \\par }", 0},   // left by an equation's last row
    };
    for (const Case& c : cases) {
        Pass_int = c.pass;
        EXPECT_EQ(c.row, record(LabelKind::table, c.num, "t")) << c.pass << " '" << c.num << "'";
    }
    EXPECT_EQ(2, itabl_int);
    EXPECT_STREQ("2.1", Table_S[2][0]);
}

TEST_F(Registry, AHundredAndFirstLabelIsNotRecorded) {
    for (LabelKind kind : {LabelKind::figure, LabelKind::table, LabelKind::equation}) {
        for (int i = 1; i <= kLabelRows; ++i)
            ASSERT_EQ(i, record(kind, " (1)", ("k" + std::to_string(i)).c_str()));
        testing::internal::CaptureStdout();
        // A full table refuses the label, names its key on standard output and leaves the count at
        // kLabelRows. Each kind fills up on its own.
        EXPECT_EQ(0, record(kind, " (2)", "extra"));
        std::string said = testing::internal::GetCapturedStdout();
        EXPECT_NE(std::string::npos, said.find("extra")) << said;
    }
    EXPECT_EQ(kLabelRows, ifigu_int);
    EXPECT_EQ(kLabelRows, itabl_int);
    EXPECT_EQ(kLabelRows, iequat_int);
    copy_label_counts();
    EXPECT_EQ(" (1)", lookup_label("k100"));
    EXPECT_EQ(" (?\?)", lookup_label("extra"));
}

TEST_F(Registry, KeyLongerThanItsCellIsNotRecorded) {
    struct Case {
        LabelKind kind;
        std::size_t len;
        int row;
    };
    // Keys fit up to 80 characters for tables and equations and up to 256 for figures. One
    // character more is refused with a message instead of being cut, since a cut key could match a
    // different label.
    const Case cases[] = {
        {LabelKind::table, 80, 1},     {LabelKind::table, 81, 0},
        {LabelKind::equation, 80, 1},  {LabelKind::equation, 81, 0},
        {LabelKind::figure, 256, 1},   {LabelKind::figure, 257, 0},
    };
    for (const Case& c : cases) {
        const std::string key(c.len, 'x');
        testing::internal::CaptureStdout();
        EXPECT_EQ(c.row, record(c.kind, " (1)", key.c_str())) << c.len;
        std::string said = testing::internal::GetCapturedStdout();
        EXPECT_EQ(c.row == 0, !said.empty()) << said;
    }
    copy_label_counts();
    EXPECT_EQ(" (1)", lookup_label(std::string(80, 'x').c_str()));
    EXPECT_EQ(" (1)", lookup_label(std::string(256, 'x').c_str()));
    EXPECT_EQ(" (?\?)", lookup_label(std::string(81, 'x').c_str()));
}

TEST_F(Registry, RowsOfAnEarlierFileAreInvisible) {
    record(LabelKind::equation, " (1)", "old");
    reset_label_counts();
    // The result is false when there are no labels to make visible. The old row's text may still
    // be in the table; it is the count that hides it.
    EXPECT_FALSE(copy_label_counts());
    EXPECT_EQ(" (?\?)", lookup_label("old"));
    record(LabelKind::equation, " (7)", "new");   // overwrites row 1
    copy_label_counts();
    EXPECT_STREQ("new", Equation_S[1][1]);
    EXPECT_EQ(" (7)", lookup_label("new"));
}

// Labels are recorded here in the reverse of the listing order, so the output shows that grouping
// does not follow recording. A row without a file name keeps its blank column.
TEST_F(Registry, ListingShowsFiguresTablesEquationsInRowOrder) {
    record(LabelKind::equation, " (1.2)", "eq:x");
    record(LabelKind::table, " (1.1)", "tab:b");
    record(LabelKind::figure, " (1.1)", "fig:a");
    copy_fixed(Figure_S[1][2], "a.eps");
    record(LabelKind::figure, " (2.1)", "fig:b");
    copy_label_counts();
    testing::internal::CaptureStdout();
    print_listing();
    EXPECT_EQ("         number        file          key\n"
              "Figure    (1.1)        a.eps         fig:a\n"
              "Figure    (2.1)                      fig:b\n"
              "Table     (1.1)                      tab:b\n"
              "Equation  (1.2)                      eq:x\n",
              testing::internal::GetCapturedStdout());
}

// Only counted rows are listed, so a file name left in an uncounted figure row must not appear. A
// key wider than its column is printed whole.
TEST_F(Registry, ListingOfOneGroupStillHasItsHeader) {
    record(LabelKind::table, " (3)", "a-key-longer-than-fourteen");
    copy_fixed(Figure_S[1][2], "stale.eps");   // no figure rows in this file
    copy_label_counts();
    testing::internal::CaptureStdout();
    print_listing();
    EXPECT_EQ("         number        file          key\n"
              "Table     (3)                        a-key-longer-than-fourteen\n",
              testing::internal::GetCapturedStdout());
}

// Unlike keys, long file names and captions are cut to 256 characters, with the terminator at
// index 256.
TEST_F(Registry, FigureFileNameAndCaptionAreCutToTheirCells) {
    const std::string name(300, 'n');
    const std::string caption(300, 'c');
    run_figure("\\label{fig:long}\n\\epsffile{" + name + "}\n\\caption{" + caption +
               "}\n\\end{figure}\n");
    ASSERT_EQ(1, ifigu_int);
    EXPECT_EQ(std::string(256, 'n'), Figure_S[1][2]);
    EXPECT_EQ(std::string(256, 'c'), Figure_S[1][3]);
    EXPECT_EQ('\0', Figure_S[1][3][256]);
}

// A caption is stored in the row of the latest recorded label. "first" comes before any label and
// goes to row 0, label a then opens row 1, and "second" lands there because label b has not been
// read yet.
TEST_F(Registry, FigureCaptionBeforeItsLabelGoesToThePreviousRow) {
    run_figure("\\caption{first}\n\\label{a}\n\\epsffile{a.eps}\n\\end{figure}\n");
    run_figure("\\caption{second}\n\\label{b}\n\\end{figure}\n");
    run_figure("\\epsffile{c.eps}\n\\caption{third}\n\\end{figure}\n");   // no label
    EXPECT_STREQ("first", Figure_S[0][3]);
    EXPECT_STREQ("second", Figure_S[1][3]);
    EXPECT_STREQ("third", Figure_S[2][3]);
    EXPECT_STREQ("a.eps", Figure_S[1][2]);
    EXPECT_STREQ("", Figure_S[2][2]);   // the unlabelled figure's file is not taken
    EXPECT_STREQ(" (1)", Figure_S[1][0]);
    EXPECT_STREQ(" (2)", Figure_S[2][0]);
}

// A starred figure takes no number, so its label has nothing to be recorded under and the figure
// counter stays at 0.
TEST_F(Registry, StarredFigureRecordsNoLabel) {
    std::string out = run_figure("\\label{s}\n\\end{figure}\n", 1);
    EXPECT_EQ(0, ifigu_int);
    EXPECT_EQ(0, Fig_int);
    EXPECT_EQ("\\par\n\\par {\\b\\f53\\fs24 (Figure)} \\par \n\\par\n", out);
}

}  // namespace
