/*
 * Checks which control words reader_word picks out, and that the translator drops such a word from
 * the text while keeping what follows it. The first test asks the function directly; the others
 * send whole lines through tr().
 */
#include <gtest/gtest.h>

#include "translator_fixture.h"

#include "inline/reader_words.h"

namespace {

TEST(ReaderWords, DestinationsAndWordsThatChangeTheReadingOnly) {
    for (const char* word : {"title", "author", "keywords", "subject", "comment", "header", "footer",
                             "info", "pict", "field", "object", "xe", "tc", "txe", "rxe", "mbox",
                             "sp", "nonshppict", "mmathPr", "v", "u", "uc", "bin", "upr", "ud",
                             "ansicpg"})
        EXPECT_TRUE(reader_word(word)) << word;
    // The match is on the whole name and its case: neither the prefix "tit" nor the longer
    // "titlepage" counts, and "mmathpr" differs from "mmathPr" by one letter.
    for (const char* word : {"", "titlepage", "Title", "tit", "par", "b", "i", "f", "section",
                             "date", "mmathpr", "vspace", "ul", "webhidden"})
        EXPECT_FALSE(reader_word(word)) << word;
}

class ReaderWordsInText : public TranslatorTest {};

TEST_F(ReaderWordsInText, TheWordGoesAndItsArgumentsStay) {
    // Only the backslash and the name are removed, so braces, digits and blanks stay, as in "x\sp2
    // " giving "x2 ".
    const LineCase cases[] = {
        {"\\title{Naslov} ", "{Naslov} "},
        {"\\author{A}\\keywords{k} ", "{A}{k} "},
        {"\\titlepage \\title ", "\\titlepage  "},    // judged by the whole name
        {"\\author@x ", "@x "},                        // the name ends at a non-letter
        {"\\mbox{a b} ", "{a b} "},
        {"x\\sp2 ", "x2 "},
        {"\\v ", " "},                                 // no letter after it: no accent
        {"\\v{ab} ", "{ab} "},
        {"\\uc1 \\bin5 ", "1 5 "},
        {"\\\\title ", "\\par \\par title "},           // a line break, then text
        {"\\footnote{f} ", " {f} "},                   // an earlier row claims it first
        {"\\Title{T} ", "\\Title{T} "},
    };
    for (const LineCase& c : cases) EXPECT_EQ(c.want, tr(c.in)) << "[" << c.in << "]";
    EXPECT_EQ("{\\i\\f53\\fs24\\lang1050 a {x}} ", tr("$a \\info{x}$ "));   // in math too
}

TEST_F(ReaderWordsInText, VerbTextKeepsTheWord) {
    // Verbatim text has its backslash doubled, so a reader shows the word instead of obeying it.
    EXPECT_EQ("{\\f21\\fs24\\lang1050 \\\\title} ", tr("\\verb|\\title| "));
}

}  // namespace
