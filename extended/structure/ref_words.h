// The words that \autoref, \cref and \Cref put before a number, in the
// document's language.
#pragma once

#include <string>
#include <string_view>

// What a label points to.
enum class RefKind {
    part, chapter, section, subsection, subsubsection, paragraph, appendix,
    figure, table, equation, item, footnote, page, other,
};

enum class RefStyle { autoref, cref, Cref };

// The word as RTF ("Figure", "slika", "jednad\'9eba"); "" for RefKind::other.
// language is babel's name (english, croatian, serbian, serbianc, slovene,
// bosnian); any other gives the English words.
std::string ref_word_rtf(RefKind kind, RefStyle style, std::string_view language);

// The whole reference: word, a no-break space and the number, the number in
// parentheses where the style writes equations so ("eq.~(3)" for \cref).
// number_rtf is the number as \ref gives it; "??" stays without a word.
std::string ref_phrase_rtf(RefKind kind, RefStyle style, std::string_view language, std::string_view number_rtf);

// The plural of \cref's and \Cref's word where the language has one here
// (English, and the languages that take its words: "sections", "figs.",
// "Equations"); "" where it has none or the style is \autoref's.
std::string ref_plural_word_rtf(RefKind kind, RefStyle style, std::string_view language);
