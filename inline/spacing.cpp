/*
 * Translates the spacing, size and style commands of a line into RTF. Each command is a table row
 * that pairs its name with an RTF text and a handler, and the two functions at the end hand the
 * scan to a table. A handler puts the output in s.repl and returns how many characters it
 * replaces. The size and style handlers also share the current font.
 */
#include "inline/spacing.h"

#include <cstring>

#include "inline/rows.h"
#include "output/fonts.h"
#include "runtime/tokens.h"
#include "state/options.h"

namespace {

// Through the closing brace of the argument; only the backslash when none follows.
int through_argument(Scan& s, const Row& row) {
    FixedStr unused;
    int end = s.pos;
    int star = 0;
    argument(s.view(), unused, end, star);
    s.repl.assign(row.rtf);
    // end is the last character taken, hence the 1; when end has not moved, the result is 1, the
    // backslash alone.
    return end - s.pos + 1;
}

int hfill_row(Scan& s, const Row& row) {
    // The brace goes to the end of the working line, so the rest of the line lands inside the
    // group that "{\qr " opens.
    s.line += '}';
    s.repl.assign(row.rtf);
    return row.consumed;
}

const Row spacing_rows[] = {
    {"\\vspace", 0, "\\par \\par ", through_argument},
    {"\\hspace", 0, "  ", through_argument},
    {"\\hfill", 6, "{\\qr ", hfill_row},
};
const RowTable spacing_table(spacing_rows);

// The current font becomes the replacement when the command stands outside
// every brace group; a font that would outgrow a fixed string is kept as it was.
void set_current_font(const Scan& s) {
    if (s.depth == 0 && s.repl.size() <= static_cast<std::size_t>(kStrMax))
        copy_fixed(Curfnt_S, s.repl);
}

int size_row(Scan& s, const Row& row) {
    // Starts from Curfnf_S, not Curfnt_S, so a second size replaces the first instead of piling up
    // behind it.
    s.repl.assign(Curfnf_S);
    s.repl += row.rtf;
    s.repl += lang_S;
    set_current_font(s);
    return row.consumed;
}

int prefix_style_row(Scan& s, const Row& row) {
    s.repl.assign(row.rtf);
    // The prefix goes before the current font, so at depth 0 styles add up: \bf, then \em, puts
    // "\i\b" in front of the font text.
    s.repl += Curfnt_S;
    set_current_font(s);
    return row.consumed;
}

int tt_row(Scan& s, const Row& row) {
    s.repl.assign(row.rtf);
    s.repl += Cursiz_S;
    s.repl += lang_S;
    set_current_font(s);
    return row.consumed;
}

const Row size_style_rows[] = {
    {"\\tiny", 5, "8", size_row},
    {"\\scriptsize", 11, "12", size_row},
    {"\\footnotesize", 13, "16", size_row},
    {"\\small", 6, "20", size_row},
    {"\\normalsize", 11, "24", size_row},
    {"\\large", 6, "30", size_row},
    {"\\Large", 6, "36", size_row},
    {"\\LARGE", 6, "44", size_row},
    {"\\huge", 5, "52", size_row},
    {"\\Huge", 5, "60", size_row},
    {"\\bf", 3, "\\b", prefix_style_row},
    {"\\em", 3, "\\i", prefix_style_row},
    {"\\tt", 3, "\\f21\\fs", tt_row},
};
const RowTable size_style_table(size_style_rows);

}  // namespace

int spacing_handlers(Scan& s) {
    if (!plain_scan_fl && s.cur() != '\\') return 0;
    return spacing_table.match(s);
}

int size_style_handlers(Scan& s) { return size_style_table.match(s); }
