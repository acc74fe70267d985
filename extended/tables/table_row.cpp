/*
 * Writes one table row as RTF: the row's properties and cell definitions, then the cells'
 * contents, then the same definitions again before the closing \row. Text is only appended to out,
 * so rows written one after another form a table.
 */
#include "extended/tables/table_row.h"

#include "rtf/paragraph.h"

namespace {

// side names the cell edge that the border words after it apply to; an edge with Border::none
// writes nothing.
void write_border(std::string& out, const char* side, Border border) {
    switch (border) {
        case Border::none: return;
        case Border::single: out += side, out += "\\brdrs\\brdrw10"; return;
        case Border::heavy: out += side, out += "\\brdrs\\brdrw20"; return;
        case Border::double_line: out += side, out += "\\brdrdb\\brdrw10"; return;
    }
}

const char* align_word(CellAlign align) {
    switch (align) {
        case CellAlign::centre: return "\\qc";
        case CellAlign::right: return "\\qr";
        case CellAlign::left: break;
    }
    return "\\ql";
}

}  // namespace

void write_table_row(std::string& out, const RowFormat& format, const std::vector<RowCell>& cells) {
    // The row's properties, before its cells and again before \row, as Word
    // writes them: AbiWord drew no border around a table's first cell from
    // the ones before alone.
    const std::size_t start = out.size();
    // \trgaph is the padding on one side of a cell, so 108 is half of kCellPaddingTwips.
    out += "\\trowd\\trgaph108\\trleft" + std::to_string(format.left);
    if (format.centred) out += "\\trqc";
    if (format.header) out += "\\trhdr";
    out += '\n';
    for (const RowCell& cell : cells) {
        if (cell.valign == CellVAlign::centre) out += "\\clvertalc";
        if (cell.valign == CellVAlign::bottom) out += "\\clvertalb";
        write_border(out, "\\clbrdrt", cell.top);
        write_border(out, "\\clbrdrl", cell.left);
        write_border(out, "\\clbrdrb", cell.bottom);
        write_border(out, "\\clbrdrr", cell.right_edge);
        if (cell.shade > 0) out += "\\clcbpat" + std::to_string(cell.shade);
        // \cellx counts from the same origin as \trleft: with left 500, a cell ending at 1000 gets
        // \cellx1500.
        out += "\\cellx" + std::to_string(format.left + cell.right) + '\n';
    }
    const std::size_t end = out.size();
    for (const RowCell& cell : cells) {
        write_cell_paragraph_start(out);
        out += align_word(cell.align);
        // The group keeps font changes in one cell's text from reaching the next.
        out += '{';
        out += cell.rtf;
        out += "}\\cell\n";
    }
    out.append(out, start, end - start);
    out += "\\row\n";
}
