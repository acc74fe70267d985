/*
 * Handles tables in two layers. The table functions keep a number and caption from the opening
 * line until table_close writes them below the contents, while tabular_environment reads its own
 * rows, turns column marks into tabs and translates them.
 */
#include "environments/table.h"

#include "environments/figure.h"
#include "inline/engine.h"
#include "input/lines.h"
#include "output/fonts.h"
#include "output/output.h"
#include "runtime/strings.h"
#include "runtime/tokens.h"
#include "state/numbering.h"
#include "state/options.h"

int Tablefl_int = 0;
FixedStr Tab_S;
FixedStr caption_S;
FixedStr argu_S;

void table_open(int star) {
    if (!star) ++Table_int;
    copy_fixed(Tab_S, MID_S(STR_S(Table_int), 2, 1025));
    if (star) Num_S[0] = '\0';
    else set_item_number(Table_int);
    // Keeps an earlier table's caption from appearing under one that has none.
    caption_S[0] = '\0';
    Tablefl_int = 1;
}

void table_close() {
    Tablefl_int = 0;
    out_line("\\par");
    out_line({"\\par {", TimB_S, Cursiz_S, lang_S, " (Table", Num_S, ")} {", Tim_S, Cursiz_S, lang_S,
              " ", caption_S, "} \\par "});
}

void table_label(const std::string& line) {
    n_int = 5;
    argument(line, argu_S, n_int, star_int);
    record_label(LabelKind::table, argu_S);
}

void table_caption(const std::string& line) {
    // Index 7 is the last letter of \caption.
    n_int = 7;
    argument(line, caption_S, n_int, star_int);
    slovix(caption_S);
}

void tablix(std::string& row) {
    std::size_t len = row.size();
    if (len > 2 && row.compare(len - 2, 2, "\\\\") == 0) {
        row.replace(len - 2, 2, "\\par");
        // "\par" is two characters longer than the row end it replaces, so the length is taken
        // again.
        len = row.size();
    }
    for (std::size_t i = 0; i + 1 < len; ++i) {
        if (row[i] == '\\' && row[i + 1] == '&') {
            // An escaped \& stays a character: "1 \& 2" keeps its &, while "1 & 2" gets a tab.
            row[i] = ' ';
            ++i;
        } else if (row[i] == '&') {
            row[i] = '\t';
        }
    }
}

void tabular_environment() {
    out_line("\\par");
    bool have = read_inner_line();
    while (have && line_S.compare(0, 13, "\\end{tabular}") != 0) {
        tablix(line_S);
        tline_S = line_S;
        tline_S += ' ';
        slovix(tline_S);
        out_line(tline_S);
        have = read_inner_line();
    }
    out_line("\\par \\par");
}
