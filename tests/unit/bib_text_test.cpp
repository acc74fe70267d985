// BibTeX's text operations as the styles use them; every expected text is
// what BibTeX itself wrote for the same name or field.
#include "extended/bibliography/bib_text.h"

#include <gtest/gtest.h>

#include <vector>

#include "input/bib_file.h"

namespace {

struct NameCase {
    const char* name;
    const char* full;      // "{ff~}{vv~}{ll}{, jj}" (plain)
    const char* initials;  // "{f.~}{vv~}{ll}{, jj}" (abbrv)
    const char* letters;   // "{v{}}{l{}}" (alpha's labels)
};

// Ties between the words of a part and after a short part, as BibTeX puts
// them; von parts, Jr parts, hyphens, braces and accents.
TEST(BibText, NamesInTheTemplatesOfTheStandardStyles) {
    const NameCase cases[] = {
        {"Jan Peter Karl Smith", "Jan Peter~Karl Smith", "J.~P.~K. Smith", "S"},
        {"J. P. K. Smith", "J.~P.~K. Smith", "J.~P.~K. Smith", "S"},
        {"Li Xu", "Li~Xu", "L.~Xu", "X"},
        {"Jean-Paul Sartre", "Jean-Paul Sartre", "J.-P. Sartre", "S"},
        {"Charles Louis Xavier Joseph de la Vall{\\'e}e Poussin", "Charles Louis Xavier~Joseph de~la Vall{\\'e}e~Poussin",
         "C.~L. X.~J. de~la Vall{\\'e}e~Poussin", "dlVP"},
        {"Smith, Jr., John", "John Smith, Jr.", "J.~Smith, Jr.", "S"},
        {"Ed van der Dijk Bakker", "Ed~van~der Dijk~Bakker", "E.~van~der Dijk~Bakker", "vdDB"},
        {"Jo de Xu", "Jo~de~Xu", "J.~de~Xu", "dX"},
        {"Xavier~Yves Zed", "Xavier~Yves Zed", "X.~Y. Zed", "Z"},
        {"A.B. Cee", "A.B. Cee", "A.~Cee", "C"},
        {"{\\'E}mile Zola", "{\\'E}mile Zola", "{\\'E}.~Zola", "Z"},
        {"Ab Cd Ef Gh", "Ab~Cd~Ef Gh", "A.~C.~E. Gh", "G"},
        {"Abc D. Ef", "Abc~D. Ef", "A.~D. Ef", "E"},
        {"Anna Maria Horvat-Kovač", "Anna~Maria Horvat-Kovač", "A.~M. Horvat-Kovač", "HK"},
        {"{World Wide Web Consortium}", "{World Wide Web Consortium}", "{World Wide Web Consortium}", "{W}"},
    };
    for (const NameCase& c : cases) {
        const std::vector<BibName> n = parse_names(c.name);
        ASSERT_EQ(n.size(), 1u) << c.name;
        EXPECT_EQ(format_bib_name(n[0], "{ff~}{vv~}{ll}{, jj}"), c.full) << c.name;
        EXPECT_EQ(format_bib_name(n[0], "{f.~}{vv~}{ll}{, jj}"), c.initials) << c.name;
        EXPECT_EQ(format_bib_name(n[0], "{v{}}{l{}}"), c.letters) << c.name;
    }
}

TEST(BibText, CaseLengthAndPurifiedText) {
    // change.case$: braces protect, a special character changes inside, the
    // letter after ": " keeps its case in titles.
    EXPECT_EQ(bib_change_case("Single Page: A Study of {N}ewton's Laws", 't'), "Single page: A study of {N}ewton's laws");
    EXPECT_EQ(bib_change_case("The {\\TeX}book and {\\'E}COLE", 't'), "The {\\TeX}book and {\\'e}cole");
    EXPECT_EQ(bib_change_case("Second", 'l'), "second");
    EXPECT_EQ(bib_change_case("{\\OE}uvre", 'u'), "{\\OE}UVRE");
    // text.length$ and text.prefix$ count a special character once.
    EXPECT_EQ(bib_text_length("{\\'E}mile"), 5u);
    EXPECT_EQ(bib_text_prefix("{World Wide}", 3), "{Wor}");
    EXPECT_EQ(bib_text_prefix("{\\'E}mile", 2), "{\\'E}m");
    // purify$: letters, digits and blanks; accents as their letter.
    EXPECT_EQ(bib_purify("Vall{\\'e}e-Poussin, Ch.~{\\ss}"), "Vallee Poussin Ch ss");
    EXPECT_EQ(bib_add_period("Pub"), "Pub.");
    EXPECT_EQ(bib_add_period("{\\em Things?}"), "{\\em Things?}");
}

}  // namespace
