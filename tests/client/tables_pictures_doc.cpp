// Writes a document of the extended mode's tables and pictures for the reader
// test: preamble, the tables and pictures below, and the closing brace.
//
//   tables_pictures_doc PREAMBLE DIR > OUT.rtf
//
// DIR holds the pictures (fx.png, 40 x 20 pixels; fx.jpg, 30 x 30; art.eps).
// The cell hook keeps letters, digits, blanks and simple punctuation only.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "extended/pictures/picture_rtf.h"
#include "extended/tables/tabular_rtf.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tables_pictures_doc PREAMBLE DIR\n";
        return 2;
    }
    std::ifstream preamble(argv[1]);
    std::stringstream doc;
    doc << preamble.rdbuf();
    const CellHooks hooks{[](std::string_view latex) {
        std::string out;
        for (char c : latex)
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '.' ||
                c == ',' || c == ':')
                out += c;
        return InlineRtf{out, true, text_width(out)};
    }, {}, {}, {}, {}};
    // Borders from bars and rules, a two-column header, a p column, a cell of two lines.
    doc << "\\pard Table one\\par\n"
        << tabular_rtf("tabular",
                       "{|l|c|r|p{3cm}|}\\hline \\multicolumn{2}{|c|}{Head AB} & C & D \\\\ \\hline\n"
                       "a1 & b1 & c1 & long text in a p column that wraps over lines \\\\ \\cline{2-3}\n"
                       "a2 & b2 & c2 & \\makecell{one\\\\two} \\\\ \\hline",
                       true, hooks);
    // Booktabs rules and a row with an extra cell.
    doc << "\\par Table two\\par\n"
        << tabular_rtf("tabularx", "{\\textwidth}{lXp{2cm}}\\toprule x & y & z\\\\ \\midrule 1 & 2 & 3\\\\ 4&5&6&7\\\\ \\bottomrule",
                       false, hooks);
    doc << "\\par Table three\\par\n"
        << tabular_rtf("longtable",
                       "{|l|r|}\\hline Name & Value\\\\ \\hline\\endhead \\hline\\endfoot alpha & 1\\\\ beta & 2\\\\",
                       false, hooks);
    PictureContext ctx{argv[2], {}, stderr, 0, true, {}, 1};
    ctx.drawing_programs = false;   // the EPS a placeholder on every machine
    const auto out = [&doc](std::string_view piece) { doc << piece; };
    doc << "\\par Pictures\\par\\pard\\qc ";
    write_picture("width=4cm", "fx", ctx, out);
    doc << " and ";
    write_picture("height=2cm", "fx.jpg", ctx, out);
    doc << "\\par\n";
    write_picture("", "missing.eps", ctx, out);
    write_picture("width=3cm", "art.eps", ctx, out);
    doc << "\\pard End\\par}\n";
    std::cout << doc.str();
    return 0;
}
