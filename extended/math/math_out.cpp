#include "extended/math/math_out.h"

#include <cstdint>

#include "driver/utf8.h"

void append_math_char(std::string& out, char32_t cp, std::string_view plain) {
    if (cp == '\\' || cp == '{' || cp == '}') {
        out += '\\';
        out += static_cast<char>(cp);
        return;
    }
    if (cp < 0x20) return;
    const std::size_t start = out.size();
    append_codepoint_as_rtf(out, static_cast<std::uint32_t>(cp));
    if (out.size() - start < 3 || out[start + 1] != 'u') return;
    // "\uN?" or, beyond U+FFFF, "\uH?\uL?": the '?' become the fallback text.
    std::string escapes;
    for (std::size_t i = start; i < out.size(); ++i)
        if (out[i] != '?') escapes += out[i];
    out.resize(start);
    const bool pair = cp > 0xffff;
    const bool one = plain.size() == 1 && plain[0] != '\\' && plain[0] != '{' && plain[0] != '}';
    if (one && !pair) {
        out += escapes;
        if ((plain[0] >= '0' && plain[0] <= '9') || plain[0] == ' ') out += ' ';
        out += plain[0];
        return;
    }
    // Another number of fallback characters: a group with its own \uc.
    std::size_t count = 0;
    for (char c : plain) count += c >= 0x20 && c < 0x7f;
    out += '{';
    if (pair) {
        const std::size_t second = escapes.find('\\', 1);
        out += "\\uc0";
        out += escapes.substr(0, second);
        escapes.erase(0, second);
    }
    out += "\\uc";
    out += std::to_string(count);
    std::string fallback;
    for (char c : plain) {
        if (c < 0x20 || c >= 0x7f) continue;
        if (c == '\\' || c == '{' || c == '}') fallback += '\\';
        fallback += c;
    }
    out += escapes;
    out += ' ';
    out += fallback;
    out += '}';
}

void close_run(MathOut& o) {
    if (o.run != 0) o.s += '}';
    o.run = 0;
}

bool take_back_space(MathOut& o) {
    if (o.spaced_end != o.s.size() || o.s.empty()) return false;
    o.s.pop_back();
    o.spaced_end = std::string::npos;
    return true;
}

void put_rtf(MathOut& o, std::string_view rtf) {
    close_run(o);
    o.s += rtf;
}

void put_char(MathOut& o, char32_t cp, unsigned fmt, std::string_view plain) {
    if (fmt != o.run) {
        close_run(o);
        if (fmt != 0) {
            o.s += '{';
            if (fmt & kRunBold) o.s += "\\b";
            if (fmt & kRunItalic) o.s += "\\i";
            o.s += ' ';
        }
        o.run = fmt;
    }
    append_math_char(o.s, cp, plain);
}

void put_text(MathOut& o, std::string_view text) {
    close_run(o);
    for (char c : text) {
        if (c == '\\' || c == '{' || c == '}') o.s += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) o.s += c;
    }
}
