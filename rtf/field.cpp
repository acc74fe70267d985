/*
 * Appends RTF fields and bookmarks to the caller's string as complete, balanced groups. A link
 * puts its target in the \fldinst instruction and the visible text in \fldrslt; the visible text
 * arrives as finished RTF and is copied unchanged. write_bookmark and write_internal_link both
 * pass the raw key through bookmark_name, so giving them the same key is what makes a link meet
 * its bookmark.
 */
#include "rtf/field.h"

#include "rtf/text.h"

#include "rtf/escape.h"

namespace {

// A quote would end the quoted argument, and backslash and braces are RTF syntax. '%' passes, so
// an address that is already percent-encoded is not encoded twice.
bool url_safe(unsigned char c) {
    if (c <= 0x20 || c >= 0x7f) return false;
    return c != '"' && c != '\\' && c != '{' && c != '}';
}

void append_url_instruction(std::string& out, std::string_view url) {
    const char hex[] = "0123456789ABCDEF";
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (url_safe(c)) {
            out += ch;
        } else {
            // Encoding goes byte by byte: U+00E9, C3 A9 in UTF-8, becomes "%C3%A9".
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
}

}  // namespace

void write_hyperlink(std::string& out, std::string_view url, std::string_view text_rtf) {
    out += "{\\field{\\*\\fldinst{HYPERLINK \"";
    append_url_instruction(out, url);
    out += "\"}}{\\fldrslt{";
    out += text_rtf;
    out += "}}}";
}

void write_internal_link(std::string& out, std::string_view name, std::string_view text_rtf) {
    out += "{\\field{\\*\\fldinst{HYPERLINK \\\\l \"";
    out += bookmark_name(name);
    out += "\"}}{\\fldrslt{";
    out += text_rtf;
    out += "}}}";
}

void write_bookmark(std::string& out, std::string_view name, std::string_view text_rtf) {
    const std::string mark = bookmark_name(name);
    out += "{\\*\\bkmkstart ";
    out += mark;
    out += '}';
    out += text_rtf;
    out += "{\\*\\bkmkend ";
    out += mark;
    out += '}';
}

void write_field(std::string& out, std::string_view instruction, std::string_view result_rtf) {
    out += "{\\field{\\*\\fldinst ";
    out += instruction;
    out += "}{\\fldrslt ";
    out += result_rtf;
    out += "}}";
}

std::string url_text_rtf(std::string_view url) {
    std::string out;
    append_text_rtf(out, url);
    return out;
}

std::string bookmark_name(std::string_view key) {
    std::string out = "b_";                     // a letter first, whatever the key starts with
    for (char ch : key) {
        // The prefix counts towards the 40, which leaves room for 38 bytes of the key. "fig:a"
        // gives "b_fig_a"; a UTF-8 character gives one '_' for each of its bytes.
        if (out.size() >= 40) break;
        const auto c = static_cast<unsigned char>(ch);
        const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        out += word ? ch : '_';
    }
    return out;
}
