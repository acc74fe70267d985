// TeX lengths as RTF twips, against the document's page: its text width and
// height, and the width of its columns.
#pragma once

#include <optional>
#include <string_view>

// The page of a document that sets none: A4 less margins of 2.5 cm.
constexpr int kDefaultTextWidthTwips = 9072;    // 16 cm
constexpr int kDefaultTextHeightTwips = 13608;  // 24 cm

// The text block of the document's page (\textwidth, \textheight) and the
// width of a line of its body (\linewidth and \columnwidth outside a
// minipage: the text width, or one column's in a document set in columns).
// Set by the page setup as the preamble asks; the default page until then.
int text_width_twips();
int text_height_twips();
int column_width_twips();
void set_text_block_twips(int width, int height, int column_width);
// Back to the default page (a new pass).
void reset_text_block_twips();

// "2cm", "0.3\textwidth", " 1.5 in ", "\linewidth", "12pt" -> twips, rounded;
// nullopt for anything else (unknown units or registers, expressions, garbage).
// \linewidth and \hsize are line_width (a minipage's width inside one; 0:
// the column width).
std::optional<int> length_twips(std::string_view text, int line_width = 0);
