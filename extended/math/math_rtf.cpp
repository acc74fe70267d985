// Formulas as Unicode text: the two entry points.

#include "extended/math/math_rtf.h"

#include <cstdint>

#include "driver/utf8.h"

namespace {

// The source copied with RTF's special characters escaped and every brace
// dropped, so the fragment is balanced whatever the input.
void append_plain(std::string& out, std::string_view src) {
    for (char c : src) {
        if (c == '\\') out += "\\\\";
        else if (c == '{' || c == '}' || c == '\n' || c == '\r') out += ' ';
        else if (static_cast<unsigned char>(c) < 0x80) out += c;
    }
}

}  // namespace

std::string math_inline_rtf(std::string_view src, const MathHooks&) {
    std::string out = "{\\i ";
    append_plain(out, src);
    out += '}';
    return out;
}

std::string math_display_rtf(std::string_view, std::string_view body,
                             std::string_view paragraph_start, const MathHooks& hooks) {
    std::string out(paragraph_start);
    out += "\\qc ";
    out += math_inline_rtf(body, hooks);
    out += "\\par\n";
    return out;
}
