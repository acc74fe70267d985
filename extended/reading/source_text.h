// The characters of a piece of text-mode LaTeX source with its markup left
// out: what a reader sees of it where it cannot be translated (text in a
// formula or a table cell that would put paragraphs where only a line's
// text may stand).
#pragma once

#include <string>
#include <string_view>

#include "input/ascii.h"
#include "input/encoding.h"  // decode_utf8
#include "rtf/text_width.h"

// A byte that begins no UTF-8 sequence comes as kSourceByte plus its value.
constexpr char32_t kSourceByte = 0x110000;

// Calls put(cp) for each character of src: commands, braces, "$" and
// comments (with their line ends) left out, an environment's name too; "~"
// is a no-break space and line ends and tabs are blanks; a control symbol
// ("\%", "\ ") is its character.
template <typename Put>
void for_each_source_character(std::string_view src, Put put) {
    for (std::size_t i = 0; i < src.size();) {
        const char ch = src[i];
        if (ch == '\\') {
            std::size_t j = i + 1;
            while (j < src.size() && is_ascii_letter(src[j])) ++j;
            const std::string_view word = src.substr(i + 1, j - i - 1);
            if (word == "begin" || word == "end") {
                std::size_t k = j;
                while (k < src.size() && (src[k] == ' ' || src[k] == '\n')) ++k;
                if (k < src.size() && src[k] == '{') {
                    const std::size_t close = src.find('}', k);
                    j = close == std::string_view::npos ? src.size() : close + 1;
                }
            }
            if (j == i + 1 && j < src.size()) {
                char32_t cp = 0;
                const std::size_t len = decode_utf8(src, j, cp);
                if (len != 0 && cp != '\\') put(cp == ' ' ? char32_t{' '} : cp);
                j += len == 0 ? 1 : len;
            }
            i = j;
            continue;
        }
        if (ch == '%') {   // to the line's end, which it takes along, and the next line's leading blanks
            while (i < src.size() && src[i] != '\n') ++i;
            if (i < src.size()) ++i;
            while (i < src.size() && (src[i] == ' ' || src[i] == '\t')) ++i;
            continue;
        }
        char32_t cp = 0;
        const std::size_t len = decode_utf8(src, i, cp);
        i += len == 0 ? 1 : len;
        if (len == 0) cp = kSourceByte + static_cast<unsigned char>(ch);
        if (ch == '{' || ch == '}' || ch == '$') continue;
        if (ch == '~') cp = 0xA0;
        if (cp == '\n' || cp == '\t' || cp == '\r') cp = ' ';
        put(cp);
    }
}

// The same characters as RTF text (a byte of no UTF-8 sequence as "\'hh").
std::string source_text_rtf(std::string_view src);
// What that text shows, in the body's font.
TextWidth source_text_width(std::string_view src);
