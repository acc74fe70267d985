/*
 * Writes the difference between two character formats as RTF control words, and works out in
 * parallel which font the text then shows in. Both sides take sizes through scaled_size, which
 * reads the shared body_size_hp. Formats are compared by their unscaled sizes, so a new body size
 * alone writes no \fs; it has to be set before the text it governs.
 */
#include "rtf/char_format.h"

#include <algorithm>

namespace {

void toggle(std::string& out, bool from, bool to, const char* word) {
    if (from == to) return;
    out += word;
    out += to ? " " : "0 ";
}

}  // namespace

void write_char_format_change(std::string& out, const CharFormat& from, const CharFormat& to) {
    toggle(out, from.bold, to.bold, "\\b");
    toggle(out, from.italic, to.italic, "\\i");
    toggle(out, from.small_caps, to.small_caps, "\\scaps");
    if (from.underline != to.underline) out += to.underline ? "\\ul " : "\\ulnone ";
    if (from.fixed != to.fixed) out += to.fixed ? "\\f21 " : "\\f53 ";
    // The two flags form one choice: super wins when both are set, and \nosupersub ends either.
    if (from.super != to.super || from.sub != to.sub)
        out += to.super ? "\\super " : to.sub ? "\\sub " : "\\nosupersub ";
    if (from.color != to.color) {
        out += "\\cf";
        out += std::to_string(to.color);
        out += ' ';
    }
    if (from.background != to.background) {
        // Character shading, as Word and LibreOffice read it. (AbiWord reads
        // only \highlight, whose end it takes for a black background.)
        out += "\\chcbpat" + std::to_string(to.background) + " ";
    }
    if (from.boxed != to.boxed) out += to.boxed ? "\\chbrdr\\brdrs\\brdrw10\\brsp20 " : "\\chbrdr\\brdrnil ";
    if (from.size != to.size) {
        out += "\\fs";
        out += std::to_string(scaled_size(to.size));
        out += ' ';
    }
}

ShownFont shown_after_change(const CharFormat& from, const CharFormat& to, ShownFont shown) {
    if (from.bold != to.bold) shown.bold = to.bold;
    if (from.fixed != to.fixed) shown.fixed = to.fixed;
    if (from.super != to.super || from.sub != to.sub) shown.script = to.super || to.sub;
    // A size that scales to 0 or less leaves the shown one as it was; larger ones are capped at
    // 400 half-points (200 pt).
    if (from.size != to.size && scaled_size(to.size) > 0) shown.size = std::min(scaled_size(to.size), 400);
    return shown;
}

int body_size_hp = 24;

int scaled_size(int half_points) {
    if (body_size_hp == 24) return half_points;
    // Adding 12, half the divisor, rounds to the nearest: with a body of 22, size 28 gives (616 +
    // 12) / 24 = 26.
    return (half_points * body_size_hp + 12) / 24;
}

void reset_body_size() { body_size_hp = 24; }
