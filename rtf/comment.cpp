#include "rtf/comment.h"

#include "rtf/paragraph.h"

void write_comment(std::string& out, std::string_view author, std::string_view text_rtf, std::string_view lang) {
    // The mark in a group of its own: LibreOffice takes the comment only so.
    out += "{\\*\\atnid ";
    out += author;
    out += "}{\\*\\atnauthor ";
    out += author;
    out += "}{\\chatn}{\\*\\annotation \\pard\\plain";
    write_base_font(out, lang, 20);
    out += text_rtf;
    out += '}';
}
