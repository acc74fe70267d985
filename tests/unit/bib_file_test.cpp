/*
 * Checks the way from BibTeX input to a printed reference. parse_names splits a name field into
 * its parts, and parse_bib turns the text of a .bib file into records, looking up bare words in a
 * macro map that starts with the months. inherit_crossrefs then fills records in place from those
 * they refer to, and entry_text prints one record in a given style.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extended/bibliography/bib_styles.h"
#include "input/bib_file.h"

namespace {

struct NameCase {
    const char* field;
    const char* first;
    const char* von;
    const char* last;
    const char* jr;
};

// BibTeX's three forms, von parts, braces that make one word, accents.
TEST(BibNames, PartsAsBibTeXReadsThem) {
    // The number of commas picks the form. Without one, lower-case words mark von and all that
    // follows them is last, so "de la" leaves two words for last; with no lower-case word only the
    // final word is last. A braced group is one word, so {Tim za razvoj} is all last in spite of
    // its lower-case words.
    const NameCase cases[] = {
        {"Donald E. Knuth", "Donald E.", "", "Knuth", ""},
        {"Knuth, Donald E.", "Donald E.", "", "Knuth", ""},
        {"Ludwig van Beethoven", "Ludwig", "van", "Beethoven", ""},
        {"van Beethoven, Ludwig", "Ludwig", "van", "Beethoven", ""},
        {"Ford, Jr., Henry", "Henry", "", "Ford", "Jr."},
        {"Charles Louis Xavier Joseph de la Vall{\\'e}e Poussin", "Charles Louis Xavier Joseph", "de la",
         "Vall{\\'e}e Poussin", ""},
        {"{Tim za razvoj}", "", "", "{Tim za razvoj}", ""},
        {"Zori{\\'c}, Ana", "Ana", "", "Zori{\\'c}", ""},
        {"Plato", "", "", "Plato", ""},
    };
    for (const NameCase& c : cases) {
        const std::vector<BibName> names = parse_names(c.field);
        ASSERT_EQ(names.size(), 1u) << c.field;
        EXPECT_EQ(names[0].first, c.first) << c.field;
        EXPECT_EQ(names[0].von, c.von) << c.field;
        EXPECT_EQ(names[0].last, c.last) << c.field;
        EXPECT_EQ(names[0].jr, c.jr) << c.field;
    }
    // "and" splits outside braces only, in any case; "others" is kept.
    const std::vector<BibName> many = parse_names("A One AND {Barnes and Noble} and others");
    ASSERT_EQ(many.size(), 3u);
    EXPECT_EQ(many[1].last, "{Barnes and Noble}");
    EXPECT_EQ(many[2].last, "others");
}

TEST(BibFile, EntriesStringsAndCrossrefs) {
    std::map<std::string, std::string> macros = bib_month_macros();
    const char* text =
        "Text between entries is ignored, as BibTeX ignores it.\n"
        "@String{tug = \"TUG\" # {boat}}\n"
        "@comment{@article{skipped, title={no}}}\n"
        "@preamble{\"\\newcommand{\\x}{y}\"}\n"
        "@ARTICLE{k1, Title = {The {TeX}book}, journal = tug, year = 1984, month = may,\n"
        "  note = \"in \"#\" quotes {with \"inner\"} text\"}\n"
        "@inproceedings(k2, title = {Part}, crossref = {whole})\n"
        "@proceedings{whole, title = {Whole}, year = {2001}, publisher = {P}}\n"
        "@{notype, title = {an entry without a type is none}}\n"
        "@book{broken, title = {unclosed\n";
    std::vector<BibRecord> records = parse_bib(text, macros);
    // A lower bound only: the unclosed entry at the end may or may not give a fourth record, and
    // the loop below asks a type of whatever is returned.
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[0].type, "article");
    EXPECT_EQ(records[0].key, "k1");
    EXPECT_EQ(records[0].fields["title"], "The {TeX}book");
    EXPECT_EQ(records[0].fields["journal"], "TUGboat");
    EXPECT_EQ(records[0].fields["month"], "May");
    // The pieces "in " and " quotes" meet with two blanks, which come out as one; the inner quotes
    // stand in braces and so do not end the string.
    EXPECT_EQ(records[0].fields["note"], "in quotes {with \"inner\"} text");
    EXPECT_EQ(records[1].key, "k2");
    for (const BibRecord& r : records) EXPECT_FALSE(r.type.empty()) << r.key;
    // Needs the whole text parsed first, because k2 comes before the entry it refers to. The
    // parent's title arrives as booktitle, so k2 keeps its own title.
    inherit_crossrefs(records);
    EXPECT_EQ(records[1].fields["year"], "2001");
    EXPECT_EQ(records[1].fields["booktitle"], "Whole");
    EXPECT_EQ(records[1].fields["title"], "Part");
}

struct StyleCase {
    const char* style;
    const char* want;
};

// One article in each family of styles.
TEST(BibStyles, AnArticleAsEachFamilyPrintsIt) {
    std::map<std::string, std::string> macros = bib_month_macros();
    const std::vector<BibRecord> r = parse_bib(
        "@article{k, author = {Donald E. Knuth and Leslie Lamport}, title = {Literate {P}rogramming in {TeX}},"
        " journal = {J}, volume = 27, number = 2, pages = {97-111}, year = 1984}",
        macros);
    ASSERT_EQ(r.size(), 1u);
    // The input has pages 97-111 with one hyphen; each style must print two.
    const StyleCase cases[] = {
        {"plain", "Donald~E. Knuth and Leslie Lamport. Literate {P}rogramming in {TeX}. {\\em J}, 27(2):97--111, 1984."},
        {"abbrv", "D.~E. Knuth and L.~Lamport. Literate {P}rogramming in {TeX}. {\\em J}, 27(2):97--111, 1984."},
        {"plainnat", "Donald~E. Knuth and Leslie Lamport. Literate {P}rogramming in {TeX}. {\\em J}, 27\\penalty0 "
                     "(2):\\penalty0 97--111, 1984."},
        {"ieeetr", "D.~E. Knuth and L.~Lamport, ``Literate {P}rogramming in {TeX},'' {\\em J}, vol.~27, no.~2, pp.~97--111, 1984."},
        {"apalike", "Knuth, D.~E. and Lamport, L. (1984). Literate {P}rogramming in {TeX}. {\\em J}, 27(2):97--111."},
    };
    for (const StyleCase& c : cases) EXPECT_EQ(entry_text(r[0], bibtex_style(c.style)), c.want) << c.style;
    EXPECT_EQ(entry_text(r[0], biblatex_style("numeric", "")),
              "Donald E. Knuth and Leslie Lamport. \\enquote{Literate {P}rogramming in {TeX}}. In: \\emph{J} 27.2 (1984), pp.~97--111.");
    EXPECT_EQ(entry_text(r[0], biblatex_style("authoryear", "")),
              "Knuth, Donald E. and Leslie Lamport (1984). \\enquote{Literate {P}rogramming in {TeX}}. In: \\emph{J} 27.2, pp.~97--111.");
    // One letter for each of the two last names, then the last two digits of 1984.
    EXPECT_EQ(alpha_label(r[0]), "KL84");
    // An unknown name still returns a style, so callers have to look at known.
    EXPECT_FALSE(bibtex_style("no-such-style").known);
}

}  // namespace
