// Numbering in the extended mode: headings as the document class numbers
// them, floats and equations per chapter where the class has chapters.
#pragma once

#include <string>
#include <string_view>

enum class Level { part = 0, chapter, section, subsection, subsubsection, paragraph, subparagraph };

extern bool has_chapters_fl;   // the class has \chapter (report, book, memoir, ...)
extern bool class_unknown_fl;  // the class is none of the known ones: a \chapter makes it numbered as report
extern bool slides_fl;         // the class sets slides (beamer): overlay specifications after \item
extern bool appendix_fl;       // \appendix met: the top numbered level counts A, B, ...
extern bool unnumbered_matter_fl;   // \frontmatter or \backmatter: chapters unnumbered (still in the contents)
// The document's file says \mainmatter: its \frontmatter is the book's (a
// package may make \frontmatter its title pages, the chapters after them numbered).
extern bool document_has_mainmatter_fl;
extern int secnumdepth_int;    // deepest numbered level, as LaTeX's secnumdepth (section = 1)
extern std::string current_label_S;   // what a \label here names (LaTeX's \@currentlabel)
extern std::string current_kind_S;    // its kind: "section", "figure", ...
extern std::string current_title_S;   // the LaTeX of its heading's or caption's title (\nameref's), pass 1

// Steps the counter of a heading and returns its number text ("" when the
// level is not numbered); lower counters start again.
std::string step_heading(Level level);
// The current number of a heading counter named as LaTeX names it
// ("chapter", "section", "subsection", ...); "" for other names.
std::string heading_number(std::string_view counter);
// Steps and returns the number of the next figure, table or equation.
std::string step_figure();
std::string step_table();
std::string step_equation();
// Steps and returns the number of the next captioned algorithm (through the
// document) or listing (within the chapter).
std::string step_algorithm();
std::string step_listing();
// A figure or table float begins: its sub-floats count from (a) again.
void start_float();
// Steps the sub-figure (or sub-table) of the current float and returns its
// letter ("a"); a \label after it names the float's number with the letter
// ("2a"), the float's number being the next one while its own caption is
// still to come.
std::string step_subfloat(bool table);
// \appendix: the top numbered level (chapter, or section without chapters)
// counts again from A.
void start_appendix();
// Steps and returns the number of the next footnote.
int step_footnote();
// Every counter back to zero, class and appendix forgotten (a new pass).
void reset_counters();
