/*
 * Writes a figure as a heading followed by lines that name its picture file and caption. Inner
 * lines are read up to the end line; labels are recorded, and the others are scanned for picture
 * and caption commands. The file name is kept until the end, when it is stored in the row opened
 * by the figure's label.
 */
#include "environments/figure.h"

#include <cstring>

#include "inline/engine.h"
#include "input/lines.h"
#include "output/fonts.h"
#include "output/output.h"
#include "runtime/strings.h"
#include "runtime/tokens.h"
#include "state/numbering.h"
#include "state/options.h"

std::string tline_S;
FixedStr file_S;
FixedStr d_S;

namespace {

// at must not be beyond the end of s, or compare throws; a rest shorter than lit simply doesn't
// match.
bool begins_at(const std::string& s, std::size_t at, std::string_view lit) {
    return s.compare(at, lit.size(), lit) == 0;
}

// The file name of an \epsfig option list: the token after "file".
void epsfig_file(int& i_int) {
    // Works on a copy, so a failed argument, which leaves 0, doesn't move the caller's position.
    int end = i_int;
    int star = 0;
    argument(tline_S, d_S, end, star);
    if (end != 0) {
        std::size_t at = tline_S.find("file");
        if (at != std::string::npos) {
            copy_fixed(d_S, std::string_view(tline_S).substr(at));
            int count = 0;
            tokenix(d_S, count, "=", ",");
            if (count >= 2) {
                copy_fixed(file_S, tmp_S[2]);
                int j_int = LEN(file_S);
                // A name that stands last in the option list can bring the closing brace with it.
                if (j_int > 0 && file_S[j_int - 1] == '}') file_S[j_int - 1] = '\0';
                out_line({"file=", file_S, "\\par "});
            }
        }
        i_int = end;
    }
}

void scan_figure_line() {
    // Kept signed: for a line of fewer than 8 characters the loop bound is negative and nothing is
    // scanned.
    const int leng_int = static_cast<int>(tline_S.size());
    for (int i_int = 0; i_int < leng_int - 8; ++i_int) {
        if (tline_S[static_cast<std::size_t>(i_int)] != '\\') continue;
        if (begins_at(tline_S, static_cast<std::size_t>(i_int), "\\epsffile")) {
            argument(tline_S, d_S, i_int, star_int);
            if (i_int != 0) {
                copy_fixed(file_S, d_S);
                out_line({"file=", file_S, "\\par "});
            }
        }
        if (begins_at(tline_S, static_cast<std::size_t>(i_int), "\\epsfig")) epsfig_file(i_int);
        if (begins_at(tline_S, static_cast<std::size_t>(i_int), "\\caption")) {
            argument(tline_S, d_S, i_int, star_int);
            // The caption is stored as it stands in the source, before slovix changes d_S in
            // place.
            copy_fixed(Figure_S[ifigu_int][3], d_S);
            slovix(d_S);
            out_line({"caption=", d_S, "\\par "});
        }
    }
}

}  // namespace

void figure_environment(int star) {
    if (!star) ++Fig_int;
    if (star) Num_S[0] = '\0';
    else set_item_number(Fig_int);
    out_line("\\par");
    out_line({"\\par {", TimB_S, Cursiz_S, lang_S, " (Figure", Num_S, ")} \\par "});
    // Without this, a figure that names no picture would store the file of the one before.
    file_S[0] = '\0';
    int own_row = 0;   // the row that this figure's own label opened
    do {
        if (!read_inner_line()) break;
        tline_S = line_S;
        tline_S += ' ';
        // continue goes to the loop's condition, so the end line is still noticed when contents
        // are hidden.
        if (sfigfl_int || line_S[0] == '%') continue;
        if (line_S.compare(0, 6, "\\label") == 0) {
            n_int = 5;
            argument(line_S, arg_S, n_int, star_int);
            int row = record_label(LabelKind::figure, arg_S);
            if (row) own_row = row;
            continue;
        }
        scan_figure_line();
    } while (line_S.compare(0, 12, "\\end{figure}") != 0);
    // Done after the loop because the label may stand before or after the picture command.
    if (file_S[0] != '\0' && own_row) copy_fixed(Figure_S[own_row][2], file_S);
    out_line("\\par");
}
