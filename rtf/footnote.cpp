/*
 * Writes footnotes as RTF text in 10 pt; the opening call leaves a brace group unclosed, which the
 * closing call must end.
 */
#include "rtf/footnote.h"

#include "rtf/paragraph.h"

void write_footnote_open(std::string& out, std::string_view lang) {
    out += "{\\super\\chftn}{\\footnote\\pard\\plain";
    write_base_font(out, lang, 20);
    out += "{\\super\\chftn} ";
}

void write_footnote_paragraph(std::string& out, std::string_view lang) {
    out += "\\par\\pard\\plain";
    write_base_font(out, lang, 20);
}

void write_footnote_close(std::string& out) { out += '}'; }
