/*
 * Appends RTF control words to the caller's string and keeps nothing between calls. A body or
 * heading start writes the reset, then the paragraph's words, then the font's, whose closing blank
 * lets text follow at once. The spacing and tab stop words reset nothing, so they belong after a
 * \pard and before the font. A started paragraph stays open until a \par is written, as
 * write_paragraph_end does.
 */
#include "rtf/paragraph.h"

#include "rtf/char_format.h"

namespace {

// No blank follows the number, so what is appended next must not begin with a digit.
void number(std::string& out, const char* word, int value) {
    out += word;
    out += std::to_string(value);
}

}  // namespace

void write_base_font(std::string& out, std::string_view lang, int size) {
    number(out, "\\f", 53);
    number(out, "\\fs", scaled_size(size));
    out += lang;
    out += ' ';
}

std::size_t write_paragraph_start(std::string& out, const ParFormat& fmt, std::string_view lang,
                                  std::size_t* props_end) {
    out += "\\pard\\plain";
    // Each alignment word is three characters long, so one can be swapped for another here without
    // moving props_end.
    const std::size_t align_at = out.size();
    switch (fmt.align) {
        case Align::justify: out += "\\qj"; break;
        case Align::left: out += "\\ql"; break;
        case Align::center: out += "\\qc"; break;
        case Align::right: out += "\\qr"; break;
    }
    if (fmt.boxed) out += "\\box\\brdrs\\brdrw10\\brsp80";
    if (fmt.ruled) out += "\\brdrt\\brdrs\\brdrw15\\brsp20\\brdrb\\brdrs\\brdrw8\\brsp20";
    // A zero is left out, as \pard has already set it; a negative value is written: first = -360
    // gives "\fi-360", a hanging indent.
    if (fmt.left) number(out, "\\li", fmt.left);
    if (fmt.right) number(out, "\\ri", fmt.right);
    if (fmt.first) number(out, "\\fi", fmt.first);
    if (fmt.space_before) number(out, "\\sb", fmt.space_before);
    number(out, "\\sa", fmt.fixed ? 0 : fmt.space_after);
    if (fmt.line_spacing > 0 && !fmt.fixed) {
        number(out, "\\sl", fmt.line_spacing);
        out += "\\slmult1";
    }
    if (props_end) *props_end = out.size();
    // The fixed font stands in for the body's, so this branch returns before write_base_font.
    if (fmt.fixed) {
        number(out, "\\f21\\fs", scaled_size(20));
        out += lang;
        out += ' ';
        return align_at;
    }
    write_base_font(out, lang);
    return align_at;
}

namespace {

void write_leader(std::string& out, char leader) {
    if (leader == '.') out += "\\tldot";
    if (leader == '_') out += "\\tlul";
}

}  // namespace

void write_paragraph_spacing(std::string& out, int before, int after) {
    if (before > 0) number(out, "\\sb", before);
    if (after > 0) number(out, "\\sa", after);
}

void write_right_tab_stop(std::string& out, int twips, char leader) {
    out += "\\tqr";
    // The leader applies to the stop that the next \tx sets, so it must come before it:
    // "\tqr\tldot\tx9000".
    write_leader(out, leader);
    number(out, "\\tx", twips);
}

void write_centre_tab_stop(std::string& out, int twips, char leader) {
    out += "\\tqc";
    write_leader(out, leader);
    number(out, "\\tx", twips);
}

void write_heading_start(std::string& out, int outline_level, int size, bool page_before,
                         std::string_view lang) {
    out += "\\pard\\plain";
    if (page_before) out += "\\pagebb";
    number(out, "\\s", outline_level + 1);
    number(out, "\\outlinelevel", outline_level);
    // A chapter's head stands lower on its page and further from its text,
    // as the book and report classes set it (50pt above, 40pt below); a
    // section's has about one and a half lines above it and one below
    // (3.5ex and 2.3ex at 12pt).
    out += page_before ? "\\keepn\\ql\\sb1000\\sa800\\b" : "\\keepn\\ql\\sb360\\sa240\\b";
    // Neither \f nor \fs clears the \b above and no group is opened, so bold lasts until the next
    // \plain.
    write_base_font(out, lang, size);
}

void write_paragraph_end(std::string& out) { out += "\\par\n"; }

void write_paragraph_reset(std::string& out) { out += "\\pard "; }

void write_plain_reset(std::string& out) { out += "\\pard\\plain"; }

void write_page_break(std::string& out) { out += "\\pard\\plain\\page\n"; }

void write_rule_paragraph(std::string& out, int thickness) {
    thickness = thickness < 5 ? 5 : thickness > 75 ? 75 : thickness;
    out += "\\pard\\plain\\brdrb\\brdrs";
    number(out, "\\brdrw", thickness);
    // A negative \sl with \slmult0 is an exact height, here 20 twips; a positive one would let the
    // line grow.
    out += "\\brsp20\\fs2\\sl-20\\slmult0\\par";
}

void write_spacer_paragraph(std::string& out) { out += "\\pard\\plain\\fs2\\sl-20\\slmult0\\par"; }

void write_cell_paragraph_start(std::string& out) { out += "\\pard\\intbl"; }

// \par stands inside the group: closing the brace first would bring back the outer paragraph
// format before the paragraph ended, and lose the frame.
void write_boxed_paragraph(std::string& out, std::string_view text_rtf) {
    out += '{';
    write_boxed_paragraph_start(out);
    out += text_rtf;
    out += "\\par}";
}

void write_boxed_paragraph_start(std::string& out) {
    out += "\\pard\\qc\\brdrt\\brdrs\\brdrw10\\brsp40 \\brdrl\\brdrs\\brdrw10\\brsp40 "
           "\\brdrb\\brdrs\\brdrw10\\brsp40 \\brdrr\\brdrs\\brdrw10\\brsp40 ";
}
