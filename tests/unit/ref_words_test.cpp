/*
 * Checks the wording of a cross-reference, from its kind, style, language and number to the
 * finished RTF and its measured width. ref_phrase takes the number as a piece already made by
 * text_piece and joins the word to it with \~, the RTF no-break space. The first test compares
 * only the text; the second rebuilds the width step by step, because layout depends on it agreeing
 * with what is shown.
 */
#include <gtest/gtest.h>

#include "extended/structure/ref_words.h"

namespace {

struct PhraseCase {
    RefKind kind;
    RefStyle style;
    const char* language;
    const char* number;
    const char* want;
};

TEST(RefWords, WordsByLanguageAndStyle) {
    // Equation numbers get parentheses in the two cref styles but not in autoref. Where there is
    // no word, the \~ is left out as well, so the number stands alone.
    const PhraseCase cases[] = {
        {RefKind::figure, RefStyle::autoref, "english", "2.1", "Figure\\~2.1"},
        {RefKind::section, RefStyle::autoref, "english", "3", "section\\~3"},
        {RefKind::section, RefStyle::Cref, "english", "3", "Section\\~3"},
        {RefKind::equation, RefStyle::autoref, "english", "4", "Equation\\~4"},
        {RefKind::equation, RefStyle::cref, "english", "4", "eq.\\~(4)"},
        {RefKind::equation, RefStyle::Cref, "croatian", "1.2", "Jednad\\'9eba\\~(1.2)"},
        {RefKind::table, RefStyle::cref, "croatian", "5", "tablica\\~5"},
        {RefKind::section, RefStyle::autoref, "croatian", "2.3", "odjeljak\\~2.3"},
        {RefKind::figure, RefStyle::cref, "serbianc", "1", "\\u1089?\\u1083?\\u1080?\\u1082?\\u1072?\\~1"},
        {RefKind::equation, RefStyle::cref, "slovene", "7", "ena\\'e8ba\\~(7)"},
        {RefKind::item, RefStyle::cref, "klingon", "2a", "item\\~2a"},     // unknown language: English
        {RefKind::other, RefStyle::autoref, "english", "9", "9"},
        {RefKind::figure, RefStyle::autoref, "english", "??", "??"},       // an unknown key has no word
    };
    // The enums are cast to int because scoped enums have no stream output.
    for (const PhraseCase& c : cases)
        EXPECT_EQ(c.want, ref_phrase(c.kind, c.style, c.language, text_piece(c.number, {}), {}).rtf)
            << c.language << " " << static_cast<int>(c.kind) << " " << static_cast<int>(c.style);
}

// The phrase is as wide as its word, the no-break space (which joins the
// word and the number into one word) and its number.
TEST(RefWords, PhraseMeasuresWhatItShows) {
    const ShownFont font;
    const InlineRtf phrase = ref_phrase(RefKind::figure, RefStyle::autoref, "english", text_piece("2.1", font), font);
    TextWidth want = text_width("Figure", font);
    // The joint is added as a letter, not as a blank between words, so the word being measured
    // goes on into the number.
    want.letter(kBlankPermille, font);
    want.then(text_width("2.1", font));
    EXPECT_EQ(want, phrase.width);
    // Equal widths mean that the widest word is the whole line, so it cannot break before the
    // number. The plain blank in "Figure 2.1" splits it into two words, and its widest word is
    // therefore narrower.
    EXPECT_EQ(phrase.width.line_twips(), phrase.width.word_twips());
    EXPECT_GT(phrase.width.word_twips(), text_width("Figure 2.1", font).word_twips());
}

}  // namespace
