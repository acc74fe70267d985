/*
 * Checks how citations become bracketed labels. bib_add and bib_add_bbl fill the global list
 * bib_entries, and cite_text looks its keys up there, returning the text and adding the keys it
 * cannot find to the caller's vector. The list outlives a test, so those that use it call
 * reset_citations first. bbl_records works from its argument alone and returns records with a
 * ready text for each entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extended/bibliography/citations.h"

namespace {

// A note as the text writer gives it: the LaTeX's text, blanks at its ends dropped.
InlineRtf note(std::string_view latex) {
    while (!latex.empty() && latex.front() == ' ') latex.remove_prefix(1);
    while (!latex.empty() && latex.back() == ' ') latex.remove_suffix(1);
    return text_piece(latex, {});
}

struct CiteCase {
    const char* keys;
    const char* pre;
    const char* post;
    const char* want;
};

TEST(Citations, NumbersInBibliographyOrderWithNotes) {
    reset_citations();
    bib_add("knuth", "");
    bib_add("lamport", "");
    // A label of its own replaces the number, here 3, in the citation.
    bib_add("goossens", "GMS94");
    bib_add("knuth", "");                       // a repeated key keeps its place
    // Labels follow the order of the keys in the citation, not of the bibliography, so " lamport ,
    // knuth " gives [2, 1]. An unknown key leaves a "?" in its place, while a list without any key
    // gives a single "?", however many commas it has. A note of blanks counts as none and adds no
    // comma.
    const CiteCase cases[] = {
        {"knuth", "", "", "[1]"},
        {"knuth,goossens", "", "", "[1, GMS94]"},
        {" lamport , knuth ", "", "", "[2, 1]"},
        {"lamport", "", "str.~3", "[2, str.~3]"},
        {"knuth", "see", "p. 3", "[see 1, p. 3]"},
        {"nowhere", "", "", "[?]"},
        {"knuth,nowhere,lamport", "", "", "[1, ?, 2]"},
        {"", "", "", "[?]"},
        {",,", "", " ", "[?]"},
    };
    for (const CiteCase& c : cases) {
        std::vector<std::string> unknown;
        EXPECT_EQ(c.want, cite_text(c.keys, note(c.pre), note(c.post), unknown).rtf) << c.keys;
    }
}

// A label shaped like author(year) is read as data for author-year citations and replaced by the
// entry's number; 1984a still counts as a year. In the textual form each author is followed by a
// bracket, and the closing note goes into the last one.
TEST(Citations, NatbibAuthorYearLabelsAreNumbered) {
    reset_citations();
    bib_add("a", "Jones et~al.(1990)Jones, Baker, and Williams");
    bib_add("b", "Knuth(1984a)");
    bib_add("c", "Bee(99)");                     // not a year: a label of its own
    std::vector<std::string> unknown;
    EXPECT_EQ("[1, 2, Bee(99)]", cite_text("a,b,c", {}, {}, unknown).rtf);
    EXPECT_FALSE(bib_entries[0].own_label);
    // textual citations name the authors the labels carry
    EXPECT_EQ("Jones et~al. [1], Knuth [2, p. 3]", cite_text("a,b", {}, note("p. 3"), unknown, true).rtf);
    EXPECT_EQ("[1, Bee(99)]", cite_text("a,c", {}, {}, unknown, true).rtf);   // one without an author: brackets
    EXPECT_EQ("[?]", cite_text("", {}, {}, unknown, true).rtf);
}

TEST(Citations, UnknownKeysAreReportedOnce) {
    reset_citations();
    bib_add("a", "");
    // Shared by both calls on purpose: x is cited three times and must be listed once, in the
    // order of first appearance.
    std::vector<std::string> unknown;
    cite_text("x,a,x", {}, {}, unknown);
    cite_text("y, x", {}, {}, unknown);
    EXPECT_EQ((std::vector<std::string>{"x", "y"}), unknown);
}

TEST(Citations, BblFilesOfBibtexAndBiblatex) {
    reset_citations();
    const char* bibtex =
        "\\begin{thebibliography}{10}\n"
        "% \\bibitem{commented}\n"
        "\\bibitem{alpha}\nA. Author, \\emph{Title}.\n"
        "\\bibitem[Bee{\\etalchar{+}}99]{beta}\nB. Bee.\n"
        "\\bibitem\n  {gamma} G.\n"
        "\\bibitemx{not}\n"
        "\\end{thebibliography}\n";
    // the labels as the text writer gets them: their LaTeX, marked
    const auto seen = [](std::string_view latex) { return InlineRtf{"<" + std::string(latex) + ">", true, {}}; };
    // The count leaves out the commented item and \bibitemx, whose name merely begins like
    // \bibitem. Only a label given in square brackets goes through the callback, so alpha gets a
    // plain "1", and gamma gets "3" because beta takes up a number despite its own label.
    EXPECT_EQ(3, bib_add_bbl(bibtex, seen));
    ASSERT_EQ(3u, bib_entries.size());
    EXPECT_EQ("alpha", bib_entries[0].key);
    EXPECT_EQ("1", bib_entries[0].label.rtf);
    EXPECT_EQ("beta", bib_entries[1].key);
    EXPECT_EQ("<Bee{\\etalchar{+}}99>", bib_entries[1].label.rtf);
    EXPECT_EQ("gamma", bib_entries[2].key);
    EXPECT_EQ("3", bib_entries[2].label.rtf);

    // Without this the new entries would follow the three above, and zeta would not be at index 0.
    reset_citations();
    const char* biblatex =
        "\\refsection{0}\n  \\datalist[entry]{none/global//global/global}\n"
        "    \\entry{zeta}{article}{}\n      \\name{author}{1}{}{{}}\n    \\endentry\n"
        "    \\entry{eta}{book}{}\n    \\endentry\n  \\enddatalist\n\\endrefsection\n";
    EXPECT_EQ(2, bib_add_bbl(biblatex));
    ASSERT_EQ(2u, bib_entries.size());
    EXPECT_EQ("zeta", bib_entries[0].key);
    EXPECT_EQ("2", bib_entries[1].label.rtf);
}

// Each text breaks off at a different point: inside the optional label, inside an empty key,
// before any argument and inside a key. None may add an entry, so the list is still empty after
// all four.
TEST(Citations, UnclosedBblGroupsEndQuietly) {
    reset_citations();
    EXPECT_EQ(0, bib_add_bbl("\\bibitem[open{x"));
    EXPECT_EQ(0, bib_add_bbl("\\bibitem{"));
    EXPECT_EQ(0, bib_add_bbl("\\entry"));
    EXPECT_EQ(0, bib_add_bbl("\\bibitem{k"));
    EXPECT_TRUE(bib_entries.empty());
}

}  // namespace

namespace {

TEST(Citations, BiblatexRecordsShowAuthorsTitleAndYear) {
    const char* bbl =
        "\\entry{knuth84}{book}{}\n"
        "  \\name{author}{2}{}{%\n"
        "    {{hash=1}{%\n       family={Knuth},\n       given={Donald}}}%\n"
        "    {{hash=2}{%\n       family={Lamport},\n       given={Leslie}}}%\n  }\n"
        "  \\field{title}{The {\\TeX}book}\n  \\field{year}{1984}\n"
        "\\endentry\n"
        "\\entry{art}{article}{}\n  \\name{editor}{1}{}{{{}{family={Ed}}}}\n"
        "  \\field{journaltitle}{Journal}\n  \\field{title}{Paper}\n  \\field{date}{2001}\n"
        "\\endentry\n"
        "\\entry{bare}{misc}{}\n\\endentry\n"
        "\\entryx{no}\n"
        "\\entry{open}{misc}{} \\field{title}{unclosed";
    const std::vector<BblRecord> records = bbl_records(bbl);
    // \entryx is no entry, but the last one counts although its title and the entry itself are
    // never closed; its text falls back to the key.
    ASSERT_EQ(4u, records.size());
    EXPECT_EQ("knuth84", records[0].key);
    EXPECT_EQ("Knuth, Lamport: The {\\TeX}book. 1984.", records[0].text);
    EXPECT_EQ("Knuth, Lamport", records[0].author);
    // With no author field the editor takes that place, both here and in the text.
    EXPECT_EQ("Ed", records[1].author);
    EXPECT_EQ("", records[2].author);
    EXPECT_EQ("Ed: Paper. Journal, 2001.", records[1].text);
    EXPECT_EQ("bare", records[2].text);             // nothing to show but its key
    EXPECT_EQ("open", records[3].text);
}

}  // namespace
