/*
 * Appends page geometry, section breaks, and header and footer bands. Each band is a closed group
 * with one whole paragraph that begins with \pard\plain, so formatting of the body does not reach
 * it. The font argument is RTF control words, ended by the blank written after it.
 */
#include "rtf/page.h"

// \titlepg gives the first page its own bands, and the empty paragraph here leaves that one blank.
void write_title_page_band(std::string& out, bool head) {
    out += "\\titlepg";
    out += head ? "{\\headerf" : "{\\footerf";
    out += "\\pard\\plain\\par}";
}

void write_page_number_band(std::string& out, bool head, std::string_view font) {
    out += head ? "{\\header" : "{\\footer";
    out += "\\pard\\plain";
    out += head ? "\\qr" : "\\qc";
    out += font;
    // The 1 is the stored result, shown until the reader works out the page number.
    out += " {\\field{\\*\\fldinst PAGE }{\\fldrslt 1}}\\par}";
}

void write_first_page_number_band(std::string& out, std::string_view font) {
    out += "\\titlepg{\\headerf\\pard\\plain\\par}{\\footerf\\pard\\plain\\qc";
    out += font;
    out += " {\\field{\\*\\fldinst PAGE }{\\fldrslt 1}}\\par}";
}

void write_fields_band(std::string& out, bool head, bool rule, std::string_view font, int width,
                       std::string_view left, std::string_view centre, std::string_view right, BandPages pages) {
    out += head ? "{\\header" : "{\\footer";
    // The letter completes the word: \headerl or \footerr serves left or right pages only, the
    // bare word both.
    if (pages == BandPages::left) out += 'l';
    if (pages == BandPages::right) out += 'r';
    out += "\\pard\\plain";
    // Width 9000 puts the centre tab at 4500 and the right tab at 9000. Both \tab words are always
    // written, so an empty left or centre part does not move the others.
    out += "\\tqc\\tx" + std::to_string(width / 2) + "\\tqr\\tx" + std::to_string(width);
    if (rule) out += "\\brdrb\\brdrs\\brdrw8\\brsp20";
    out += font;
    out += ' ';
    out += left;
    out += "\\tab ";
    out += centre;
    out += "\\tab ";
    out += right;
    out += "\\par}";
}

void write_page_geometry(std::string& out, int width, int height, int left, int right, int top, int bottom,
                         bool landscape) {
    const auto word = [&out](const char* name, int value) {
        out += name;
        out += std::to_string(value);
    };
    word("\\paperw", width);
    word("\\paperh", height);
    word("\\margl", left);
    word("\\margr", right);
    word("\\margt", top);
    word("\\margb", bottom);
    // The flag does not swap width and height; they are written as given.
    if (landscape) out += "\\landscape";
}

void write_section_break(std::string& out, bool page_break) {
    out += page_break ? "\\pard\\page\\par" : "\\pard\\par";
    // \sectd resets the section's properties, so words for the new section must come after it.
    out += "\\sect\\sectd";
}
