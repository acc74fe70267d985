/*
 * Sets the parts of a letter as separate paragraphs, each in a group of its own with its
 * alignment, indent and space after. The sender's address and the signature are kept as LaTeX
 * source until needed, so \address must come before \begin{letter} and \signature before \closing.
 * Both stay set for later letters until the reset.
 */
#include "extended/packages/letters.h"

#include "extended/engine/handler_args.h"
#include "extended/engine/translator.h"
#include "extended/structure/structure.h"

std::string letter_address_S;
std::string letter_signature_S;

void reset_letters() {
    letter_address_S.clear();
    letter_signature_S.clear();
}

namespace {

// A paragraph of lines (\\ between them) in the format of the group around,
// aligned as align, left indent left, space after it after.
void write_lines(Translator& t, std::string_view latex, Align align, int left, int after) {
    // Blank source writes no paragraph, so a letter without an address leaves no gap.
    if (trimmed(latex).empty()) return;
    t.end_paragraph();
    // The copy keeps the surrounding format, but it becomes a plain brace group without an
    // environment name, so that it is not taken for a second copy of the enclosing environment.
    Group g = t.top();
    g.brace = true;
    g.env.clear();
    g.close = OnClose::end_paragraph;
    g.short_arg = false;
    g.par.align = align;
    g.par.left = left;
    g.par.first = 0;
    g.par.space_after = after;
    t.open_group(std::move(g));
    t.put_inline(latex, true);
    t.close_group();
}

}  // namespace

void begin_letter(Translator& t, std::string_view name) {
    const std::string recipient = argument(t, kArgMax);
    t.end_paragraph();
    Group g = environment_group(t, name);
    g.close = OnClose::end_paragraph;
    t.open_group(std::move(g));
    if (t.preamble) return;
    write_lines(t, letter_address_S, Align::right, 0, 240);
    // With a date given but empty, write_lines() leaves the line out.
    write_lines(t, date_given_fl_int ? date_S : std::string("\\today"), Align::right, 0, 240);
    write_lines(t, recipient, Align::left, 0, 240);
}

void h_letter(Translator& t, const Command& c) {
    const std::string_view n = c.name;
    // Read for every command, even those that write nothing, so that the argument never appears as
    // text.
    const std::string text = argument(t, kArgMax);
    if (n == "address") letter_address_S = text;
    if (n == "signature") letter_signature_S = text;
    if (t.preamble || n == "address" || n == "signature" || n == "location" || n == "telephone") return;
    if (n == "opening") return write_lines(t, text, Align::left, 0, 240);
    if (n == "closing") {
        // Under the text, from the middle of the line; room to sign, then the name.
        const std::string lines = letter_signature_S.empty() ? text : text + "\\\\ \\\\ \\\\ " + letter_signature_S;
        return write_lines(t, lines, Align::left, line_width_twips(t) / 2, 240);
    }
    if (n == "ps") return write_lines(t, text, Align::left, 0, 120);
    if (n == "encl") return write_lines(t, "encl: " + text, Align::left, 0, 120);
    if (n == "cc") return write_lines(t, "cc: " + text, Align::left, 0, 120);
}
