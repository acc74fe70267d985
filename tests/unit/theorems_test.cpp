/*
 * Declares a few theorem kinds under a heading, a shared counter or a style, then draws numbers
 * from them in a fixed order, as each call steps a counter the later ones depend on. The second
 * test checks the word that heads a proof in three languages.
 */
#include <gtest/gtest.h>

#include <string>

#include "extended/structure/theorems.h"

namespace {

TEST(Theorems, SharedCountersAndNumbersWithinSections) {
    reset_theorems();
    theorem_declare("thm", "", "Teorem", "section", false);
    theorem_declare("lem", "thm", "Lema", "", false);
    theorem_declare("rem", "", "Napomena", "", true);
    // A kind takes its style when declared: thm came before this line and stays italic, defn comes
    // after it and is upright.
    theorem_style_S = "definition";
    theorem_declare("defn", "", "Definicija", "", false);
    theorem_declare("thm", "", "Again", "", false);     // declared again: the first stays

    const TheoremKind* thm = theorem_find("thm");
    const TheoremKind* lem = theorem_find("lem");
    const TheoremKind* rem = theorem_find("rem");
    const TheoremKind* defn = theorem_find("defn");
    ASSERT_TRUE(thm && lem && rem && defn);
    EXPECT_EQ("Teorem", thm->heading_rtf);
    EXPECT_TRUE(thm->italic);
    EXPECT_FALSE(defn->italic);
    // lem names no counter of its own to number within; it gets section through thm, whose counter
    // it shares.
    EXPECT_EQ("section", theorem_within(*lem));
    EXPECT_EQ(nullptr, theorem_find("proof"));

    EXPECT_EQ("1.1", theorem_next_number(*thm, "1"));
    EXPECT_EQ("1.2", theorem_next_number(*lem, "1"));   // the lemma steps the theorem's counter
    EXPECT_EQ("", theorem_next_number(*rem, "1"));
    EXPECT_EQ("1", theorem_next_number(*defn, "1"));    // no within counter: plain numbers
    EXPECT_EQ("2.1", theorem_next_number(*thm, "2"));   // a new section counts again
    EXPECT_EQ("2", theorem_next_number(*defn, "2"));

    rewind_theorem_counters();                          // the next pass counts the same
    EXPECT_EQ("1.1", theorem_next_number(*thm, "1"));
    EXPECT_EQ("plain", theorem_style_S);
}

TEST(Theorems, ProofNameByLanguage) {
    EXPECT_EQ("Dokaz", proof_name_rtf("croatian"));
    EXPECT_EQ("Proof", proof_name_rtf("english"));
    // Cyrillic goes out as RTF escapes, a decimal code point and a ? as fallback.
    EXPECT_EQ("\\u1044?\\u1086?\\u1082?\\u1072?\\u1079?", proof_name_rtf("serbianc"));
}

}  // namespace
