/*
 * Writes the characters that for_each_source_character yields as RTF and measures them; both
 * functions drop codes below 0x20 and 0x7f, so the width fits the text written.
 */
#include "extended/reading/source_text.h"

#include "rtf/escape.h"

std::string source_text_rtf(std::string_view src) {
    std::string out;
    for_each_source_character(src, [&out](char32_t cp) {
        // The marker lies past 0x10ffff, the last code point, so no character lands here: byte
        // 0xe9 gives "\'e9".
        if (cp >= kSourceByte) {
            static const char hex[] = "0123456789abcdef";
            const unsigned byte = static_cast<unsigned>(cp - kSourceByte);
            out += "\\'";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else if (cp == '\\' || cp == '{' || cp == '}') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp >= 0x20 && cp != 0x7f) {
            append_codepoint_as_rtf(out, cp);
        }
    });
    return out;
}

TextWidth source_text_width(std::string_view src) {
    TextWidth w;
    for_each_source_character(src, [&w](char32_t cp) {
        if (cp >= kSourceByte) w.letter(kOtherPermille, {});
        else if (cp >= 0x20 && cp != 0x7f) w.codepoint(cp, {});
    });
    return w;
}
