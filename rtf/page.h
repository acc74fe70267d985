// The page of an RTF document: its size, margins and orientation, and the
// header or footer bands that hold the page number.
#pragma once

#include <string>
#include <string_view>

// A header (head set) or footer holding the page number, right-aligned in the
// head, centred in the foot, in font (the body font with its size).
void write_page_number_band(std::string& out, bool head, std::string_view font);
// The bands of a section's first page apart (\titlepg): no head, the page
// number in the middle of the foot (LaTeX's plain style).
void write_first_page_number_band(std::string& out, std::string_view font);
// The first page of the section without its number (a title page): \titlepg
// and an empty first-page header or footer.
void write_title_page_band(std::string& out, bool head);
// Which pages a band is for: all, or (facing pages) the left or the right ones.
enum class BandPages { all, left, right };
// A header (head set) or footer of three fields, left, centred and right
// across width twips, in font, with a rule under it when rule is set.
void write_fields_band(std::string& out, bool head, bool rule, std::string_view font, int width,
                       std::string_view left, std::string_view centre, std::string_view right,
                       BandPages pages = BandPages::all);

// The end of a section and the start of the next with the default section
// properties ("\sect\sectd"), after a paragraph of its own: AbiWord keeps a
// page break only with a paragraph between it and the section break
// (page_break: the new section starts on a new page), LibreOffice makes no
// blank page of it.
void write_section_break(std::string& out, bool page_break);

// The paper (width and height in twips, as the page lies), the margins and
// the orientation of the document's pages.
void write_page_geometry(std::string& out, int width, int height, int left, int right, int top, int bottom,
                         bool landscape);
