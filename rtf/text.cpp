#include "rtf/text.h"

#include <array>
#include <string>

#include "rtf/escape.h"

namespace {

constexpr unsigned kCached = 0x2200;   // code points below this have their RTF worked out once

// The RTF of a code point from 0x80 below kCached, as append_codepoint_as_rtf
// writes it, worked out the first time it is asked for.
const std::string& cached_rtf(unsigned cp) {
    static std::array<std::string, kCached> table;
    std::string& s = table[cp];
    if (s.empty()) append_codepoint_as_rtf(s, cp);
    return s;
}

// Bytes written as they are: printable ASCII but backslash and braces.
constexpr std::array<bool, 256> kAsIs = [] {
    std::array<bool, 256> t{};
    for (int c = 0x20; c < 0x7f; ++c) t[static_cast<std::size_t>(c)] = c != '\\' && c != '{' && c != '}';
    return t;
}();

}  // namespace

void append_text_rtf(std::string& out, std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        // Printable ASCII but the three RTF specials goes out as it is, in runs.
        std::size_t run = i;
        while (run < utf8.size() && kAsIs[static_cast<unsigned char>(utf8[run])]) ++run;
        if (run > i) {
            out.append(utf8.data() + i, run - i);
            i = run;
            continue;
        }
        const unsigned cp = next_codepoint(utf8, i);
        if (cp == '\\' || cp == '{' || cp == '}') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp == '\t') {
            out += "\\tab ";
        } else if (cp < 0x20 || cp == 0x7f) {
            continue;
        } else if (cp < kCached) {
            out += cached_rtf(cp);
        } else {
            append_codepoint_as_rtf(out, cp);
        }
    }
}

void append_text(InlineRtf& piece, std::string_view utf8, const ShownFont& font) {
    append_text_rtf(piece.rtf, utf8);
    piece.width.text(utf8, font);
}

void append_piece(InlineRtf& piece, const InlineRtf& more) {
    piece.rtf += more.rtf;
    piece.width.then(more.width);
    piece.in_line = piece.in_line && more.in_line;
}

void append_nbsp(InlineRtf& piece, const ShownFont& font) {
    piece.rtf += "\\~";
    piece.width.letter(kBlankPermille, font);
}

void append_tab(InlineRtf& piece, const ShownFont& font) {
    piece.rtf += "\\tab ";
    piece.width.spacer(kTabPermille, font);
}

void append_line_break(InlineRtf& piece) {
    piece.rtf += "\\line ";
    piece.width.line_end();
}

InlineRtf text_piece(std::string_view utf8, const ShownFont& font) {
    InlineRtf piece;
    append_text(piece, utf8, font);
    return piece;
}
