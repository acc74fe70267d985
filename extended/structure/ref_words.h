// The words that \autoref, \cref and \Cref put before a number, in the
// document's language.
#pragma once

#include <string>
#include <string_view>

#include "rtf/text.h"

// What a label points to.
enum class RefKind {
    part, chapter, section, subsection, subsubsection, paragraph, appendix,
    figure, table, equation, item, footnote, page, other,
};

enum class RefStyle { autoref, cref, Cref };

// The word ("Figure", "slika", "jednadžba"), UTF-8; "" for RefKind::other.
// language is babel's name (english, croatian, serbian, serbianc, slovene,
// bosnian); any other gives the English words.
std::string_view ref_word(RefKind kind, RefStyle style, std::string_view language);

// The whole reference: word, a no-break space and the number, the number in
// parentheses where the style writes equations so ("eq.~(3)" for \cref),
// measured in font. number is the number as \ref gives it; "??" stays
// without a word.
InlineRtf ref_phrase(RefKind kind, RefStyle style, std::string_view language, const InlineRtf& number,
                     const ShownFont& font);

// The plural of \cref's and \Cref's word where the language has one here
// (English, and the languages that take its words: "sections", "figs.",
// "Equations"); "" where it has none or the style is \autoref's.
std::string_view ref_plural_word(RefKind kind, RefStyle style, std::string_view language);
