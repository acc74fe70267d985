// fancyhdr's page headers and footers: \pagestyle{fancy} with \fancyhead,
// \fancyfoot, \fancyhf and \lhead ... \rfoot, one band for every page (the
// odd pages' fields where the document sets odd and even apart), left,
// centre and right at tab stops, the rule under the head. \thepage is the
// page number; \leftmark and \rightmark the marks of the chapter whose
// pages the bands are (a chapter starts a section when the bands show its
// marks; its first page is plain, as in LaTeX).
#pragma once

#include <string>

#include "extended/engine/command.h"

class Translator;

// True when \pagestyle{fancy} asks for these bands.
bool fancy_page_style();
// True for the standard classes' headings style in a class with chapters.
bool chapter_headings();
// The header and footer bands, the fields translated as inline text.
std::string fancy_bands_rtf(Translator& t);
// The bands of the standard classes' headings style in a class with
// chapters: the chapter's mark and the page number in the head.
std::string headings_bands_rtf(Translator& t);
// True when left and right pages have bands of their own (two-sided pages
// with fancyhdr's even fields set apart, or the headings style): every
// band is written for both, and the document says \facingp.
bool facing_bands();
// True when the bands show \leftmark or \rightmark (fancyhdr's fields, or
// the headings style of a class with chapters).
bool fancy_marks_shown();
// A chapter sets the marks: \chaptermark{title} where the document defines
// it, else fancyhdr's "\MakeUppercase{\chaptername\ 1.\ title}"
// (name_command: chaptername or appendixname; no number: the title alone).
// The next bands are the chapter's.
void note_chapter_marks(Translator& t, std::string_view name_command, const std::string& number,
                        const std::string& title);
// The next bands' first page is plain (a part's page), the marks as they are.
void note_plain_opening();
// Before the contents, a list or the bibliography of a class with chapters
// whose bands show the marks: both marks their title in capitals, and a
// section of their own (the translator's before_generated_heading).
void generated_heading_marks(Translator& t, const std::string& title);
// Everything set forgotten (a new pass).
void reset_fancyhdr();

// Rows of Kind::handler: \fancyhead, \fancyfoot, \fancyhf, \lhead ... \rfoot,
// \thepage.
void h_fancy_field(Translator& t, const Command& c);
void h_thepage(Translator& t, const Command& c);
// \markboth, \markright: the marks; \leftmark, \rightmark: their text.
void h_mark(Translator& t, const Command& c);
void h_show_mark(Translator& t, const Command& c);
