/*
 * Writes a footnote as a superscript mark followed by a \footnote group that stays open across
 * calls. write_footnote_open starts the group, write_footnote_paragraph adds paragraphs inside it,
 * and write_footnote_close supplies the one brace still missing.
 */
#include "rtf/footnote.h"

#include "rtf/paragraph.h"

namespace {

constexpr int kMarkPermille = 333;   // the automatic mark, as far as widths go

}  // namespace

TextWidth write_footnote_open(std::string& out, std::string_view lang, const ShownFont& font) {
    out += "{\\super\\chftn}{\\footnote\\pard\\plain";
    write_base_font(out, lang, 20);
    out += "{\\super\\chftn} ";
    TextWidth mark;
    // Counts the mark in the text alone; the repeated one stands inside the note.
    mark.letter(kMarkPermille, footnote_mark_font(font));
    return mark;
}

ShownFont footnote_mark_font(ShownFont font) {
    font.script = true;
    return font;
}

void write_footnote_paragraph(std::string& out, std::string_view lang, bool after_end) {
    // A second \par here would add an empty paragraph to the note.
    if (!after_end) out += "\\par";
    out += "\\pard\\plain";
    write_base_font(out, lang, 20);
}

void write_footnote_close(std::string& out) { out += '}'; }

void write_footnote_mark(std::string& out, std::string_view mark_rtf) {
    out += "{\\super ";
    out += mark_rtf;
    out += '}';
}
