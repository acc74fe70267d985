// Paragraph starts of the extended mode: every paragraph begins with
// \pard\plain and the base font, so nothing of the one before reaches it.
#pragma once

#include <string>
#include <string_view>

enum class Align { justify, left, center, right };

struct ParFormat {
    Align align = Align::justify;
    int left = 0;           // left indent, twips
    int right = 0;          // right indent, twips
    int first = 0;          // first-line indent, twips
    int space_before = 0;   // twips
    int space_after = 120;  // twips
    bool fixed = false;     // a fixed-pitch block (verbatim): no space between its lines
    int line_spacing = 0;   // lines of 240ths of the single line (360: one and a half); 0: single
    bool boxed = false;     // a frame around the paragraph (and the ones beside it that have one)
    bool ruled = false;     // a rule above it and one below (a ruled float's caption)

    bool operator==(const ParFormat&) const = default;
};

// The base font of the body: Times, 12 pt, and the document's language
// (lang is "\lang1050" or empty).
void write_base_font(std::string& out, std::string_view lang, int size = 24);

// "\pard\plain" with the paragraph's format and the base font.
// Returns where in out its alignment word ("\qj", "\ql" ...) stands;
// props_end, when given, is where its paragraph words end (the font's begin):
// a word that must be among them (a tab stop) can be put there later.
std::size_t write_paragraph_start(std::string& out, const ParFormat& fmt, std::string_view lang,
                                  std::size_t* props_end = nullptr);

// A tab stop at twips from the left margin, the text after it set flush
// right against it ("\tqr\txN") or centred on it ("\tqc\txN"): paragraph
// words. A leader '.' or '_' fills the tab with dots or a line.
// Space before and after a paragraph, twips ("\sbN", "\saN"; none for 0):
// paragraph words.
void write_paragraph_spacing(std::string& out, int before, int after);

void write_right_tab_stop(std::string& out, int twips, char leader = 0);
void write_centre_tab_stop(std::string& out, int twips, char leader = 0);

// The start of a heading paragraph: outline level (0 the top) for the
// readers' navigator, kept with the next paragraph, bold in the given size;
// page_before starts it on a new page, with a chapter's space above and below.
void write_heading_start(std::string& out, int outline_level, int size, bool page_before,
                         std::string_view lang);

// Ends a paragraph.
void write_paragraph_end(std::string& out);

// "\pard": the paragraph properties back to the defaults (after a table's
// last row, so that the text after it is no cell).
void write_paragraph_reset(std::string& out);
// "\pard\plain": paragraph and character properties back to the defaults.
void write_plain_reset(std::string& out);
// A page break between paragraphs, the paragraph format reset first:
// LibreOffice takes the break for a paragraph of its own and would hand the
// last paragraph's indents and tabs on to the next.
void write_page_break(std::string& out);
// A paragraph one point high: readers join two tables with no paragraph
// between them into one.
void write_spacer_paragraph(std::string& out);
// A line across the text: an empty paragraph with a bottom border of
// thickness twips (clamped to what readers draw, 5..75), a point high.
void write_rule_paragraph(std::string& out, int thickness);
// The start of a paragraph inside a table cell: "\pard\intbl".
void write_cell_paragraph_start(std::string& out);
// A centred paragraph in a single frame, in a group of its own: text_rtf
// (a placeholder's words).
void write_boxed_paragraph(std::string& out, std::string_view text_rtf);
// The start of a centred paragraph in a single frame (a placeholder).
void write_boxed_paragraph_start(std::string& out);
