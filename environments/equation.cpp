/*
 * Writes an equation or eqnarray as rows of translated math with their numbers. Inner lines are
 * gathered in Eq_S until one ends in \\, which translates, numbers and writes the row; what is
 * left at the end of the environment becomes the last row. Equat_int counts on from one
 * environment to the next.
 */
#include "environments/equation.h"

#include <cstdio>

#include "environments/figure.h"
#include "inline/engine.h"
#include "input/lines.h"
#include "output/fonts.h"
#include "output/output.h"
#include "runtime/strings.h"
#include "runtime/tokens.h"
#include "state/numbering.h"
#include "state/options.h"

std::string Eq_S;
FixedStr Equat_S;

namespace {

// The end line of either environment ends both kinds.
bool is_end_line(const std::string& line) {
    return line.compare(0, 14, "\\end{equation}") == 0 || line.compare(0, 14, "\\end{eqnarray}") == 0;
}

void next_number() {
    ++Equat_int;
    copy_fixed(Equat_S, MID_S(STR_S(Equat_int), 2, 1025));
}

bool row_cut_fl = false;   // the current row has been cut and the cut reported

// Adds a line to the row; a row is kept within 1024 characters. Returns how
// many characters of the line were dropped. The first cut of a row is reported.
std::size_t gather(const std::string& text) {
    // Eq_S never exceeds kStrMax, so this can't wrap below zero. With 1000 characters held and 40
    // coming, 24 are taken and 16 reported as dropped.
    const std::size_t room = static_cast<std::size_t>(kStrMax) - Eq_S.size();
    if (text.size() <= room) {
        Eq_S += text;
        return 0;
    }
    if (!row_cut_fl)
        std::fprintf(stdout, "Warning: equation row longer than %d characters cut at: %s\n", kStrMax,
                     text.c_str());
    row_cut_fl = true;
    Eq_S.append(text, 0, room);
    return text.size() - room;
}

void equation_line() {
    if (seqfl_int || line_S[0] == '%') return;
    if (line_S.compare(0, 6, "\\label") == 0) {
        // Index 5 is the last letter of \label, just before its argument.
        n_int = 5;
        argument(line_S, arg_S, n_int, star_int);
        if (record_label(LabelKind::equation, arg_S))
            std::fprintf(stdout, "%s%-14s%s\n", "Equation: ", Num_S, arg_S);
        return;
    }
    const std::size_t dropped = gather(tline_S);
    const std::size_t n = tline_S.size();
    if (n >= 3 && tline_S.compare(n - 3, 3, "\\\\ ") == 0) {
        // The row end "\\ " goes; whatever of it a cut row did not take is gone already.
        const std::size_t mark = dropped < 3 ? 3 - dropped : 0;
        // With nothing dropped, three characters go; if the cut took only the final blank, dropped
        // is 1 and two go.
        Eq_S.resize(Eq_S.size() - mark);
        slovix(Eq_S);
        // An unnumbered row leaves Equat_int alone, so the next numbered row follows on without a
        // gap.
        if (nonumb_int == 1) {
            copy_fixed(Num_S, "\\par\\par ");
        } else {
            next_number();
            join_fixed(Num_S, {" (", Chapt_S, Equat_S, ")"});
        }
        out_line({Eq_S, "\\par \\qr {\\b", Num_S, " \\par }"});
        Eq_S.clear();
        row_cut_fl = false;
    }
}

}  // namespace

void equation_environment(bool eqnarray) {
    mathfl_int = 1;
    eqfl_int = 1;
    eqnfl_int = eqnarray ? 1 : 0;
    copy_fixed(Chapt_S, chapter_prefix());
    // The number of the coming row is set ahead, because a \label line can be reported before
    // next_number has run. Equat_int itself is not raised yet.
    join_fixed(Num_S, {" (", Chapt_S, MID_S(STR_S(Equat_int + 1), 2, 1025), ")"});
    out_line({"\\par\\par {", Curfnt_S, " {\\i "});
    Eq_S.clear();
    row_cut_fl = false;
    line_S.clear();
    // The \begin line is replaced, so the first round gathers a single blank instead of it.
    tline_S = " ";
    while (!is_end_line(line_S)) {
        equation_line();
        // When the input ends early, the row gathered so far is still written below.
        if (!read_inner_line()) break;
        tline_S = line_S;
        tline_S += ' ';
    }
    slovix(Eq_S);
    gulix(Eq_S);
    if (!Eq_S.empty()) {
        if (nonumb_int == 1) {
            copy_fixed(Num_S, "\\par\\par ");
            out_line({Eq_S, "\\par \\qr {\\b", "\\par\\par ", " \\par }"});
        } else {
            next_number();
            join_fixed(Num_S, {"\\par \\qr {\\b (", Chapt_S, Equat_S, ") \\par }"});
            out_line({Eq_S, Num_S});
        }
    }
    // Closes the two groups opened before the loop.
    out_line("\\par }} ");
    mathfl_int = eqfl_int = eqnfl_int = 0;
}
