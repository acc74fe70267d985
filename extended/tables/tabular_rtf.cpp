#include "extended/tables/tabular_rtf.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "extended/reading/source_scan.h"
#include "extended/tables/cell_text.h"
#include "extended/tables/column_spec.h"
#include "extended/tables/column_widths.h"
#include "extended/tables/table_body.h"
#include "extended/tables/table_row.h"
#include "extended/units/length_twips.h"
#include "rtf/paragraph.h"

namespace {

constexpr int kTableMaxTwips = 31680;    // 22 inches
constexpr int kCaptionMaxTwips = 5760;   // a longtable's caption is set 4 in wide at most

struct Layout {
    std::string_view env;
    std::vector<ColumnSpec> columns;  // the spec's, then the extra ones
    int spec_columns = 0;             // columns the spec gives
    RowFormat format;
};

// A row translated, waiting for the columns' widths.
struct PlannedRow {
    RowFormat format;
    std::vector<RowCell> cells;
    std::vector<int> last;          // the last column of each cell; its right edge goes to cell.right
    std::vector<TextWidth> shows;   // what each cell's text shows
    std::vector<int> multirows;     // the rows each cell's \multirow spans (0: none)
};

Border rule_border(const std::vector<Rule>& rules, int first, int last) {
    int count = 0;
    bool heavy = false;
    for (const Rule& r : rules) {
        if (r.first > last || r.last < first) continue;
        ++count;
        heavy = heavy || r.heavy;
    }
    if (count == 0) return Border::none;
    if (count >= 2) return Border::double_line;
    return heavy ? Border::heavy : Border::single;
}

Border rules_border(int rules) {
    if (rules <= 0) return Border::none;
    return rules == 1 ? Border::single : Border::double_line;
}

// The rows a cell's \multirow{n}{width}{text} spans, counting its own: 0 for
// none, for one row, or for rows upwards (a negative n).
int multirow_rows(std::string_view text) {
    std::size_t at = 0;
    skip_space(text, at);
    if (command_at(text, at) != "multirow") return 0;
    skip_token(text, at);
    if (at < text.size() && text[at] == '*') ++at;
    read_optional(text, at);   // its vertical position
    const std::optional<std::string_view> count = read_group(text, at);
    if (!count) return 0;
    const std::string_view digits = trim_blanks(*count);
    int rows = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), rows);
    if (error != std::errc() || end != digits.data() + digits.size() || rows < 2) return 0;
    return rows;
}

// A \multirow's text in the middle row of the rows it spans, where LaTeX
// centres it: the cells of its columns below it, if empty, are the rows it
// covers (a caption, a cell of other columns or one with text ends them). A
// merged cell would say so, but AbiWord sets the rows of one out of line.
void centre_multirows(std::vector<PlannedRow>& rows) {
    const auto first_column = [](const PlannedRow& row, std::size_t k) { return k == 0 ? 0 : row.last[k - 1] + 1; };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t k = 0; k < rows[r].cells.size(); ++k) {
            const int span = rows[r].multirows[k];
            if (span < 2) continue;
            const int first = first_column(rows[r], k), last = rows[r].last[k];
            std::vector<std::size_t> covered;   // the cell of each row below that it covers
            for (std::size_t below = r + 1; below < rows.size() && below < r + static_cast<std::size_t>(span); ++below) {
                const PlannedRow& next = rows[below];
                std::size_t j = 0;
                while (j < next.cells.size() && first_column(next, j) < first) ++j;
                if (j == next.cells.size() || first_column(next, j) != first || next.last[j] != last ||
                    !next.cells[j].rtf.empty())
                    break;
                covered.push_back(j);
            }
            const std::size_t middle = covered.size() / 2;   // of the rows 0 .. covered.size(), the upper middle
            if (middle == 0) continue;
            PlannedRow& to = rows[r + middle];
            std::swap(rows[r].cells[k].rtf, to.cells[covered[middle - 1]].rtf);
            std::swap(rows[r].shows[k], to.shows[covered[middle - 1]]);
        }
    }
}

std::string cell_latex(const Layout& layout, const ColumnSpec& spec, const std::string& text) {
    std::string latex = spec.before + text + spec.after;
    if (layout.env == "array" && !trim_blanks(latex).empty()) latex = "$" + latex + "$";
    return latex;
}

PlannedRow plan_row(const Layout& layout, const BodyRow& row, bool header, const CellHooks& hooks, int number) {
    const int ncols = static_cast<int>(layout.columns.size());
    PlannedRow planned;
    planned.format = layout.format;
    planned.format.header = header;
    std::vector<RowCell>& cells = planned.cells;
    if (row.caption) {
        RowCell cell;
        cell.align = CellAlign::centre;
        const std::string& text = row.cells.front().text;
        InlineRtf piece = hooks.caption ? cell_piece_rtf(hooks.caption(text, !row.caption_star), text) : cell_rtf(text, hooks);
        cell.rtf = std::move(piece.rtf);
        cells.push_back(std::move(cell));
        planned.last.push_back(ncols - 1);
        planned.shows.push_back(piece.width);
        planned.multirows.push_back(0);
        return planned;
    }
    int col = 0;
    Border right_of_previous = Border::none;
    for (std::size_t k = 0; k < row.cells.size() || col < ncols; ++k) {
        static const BodyCell empty;
        const BodyCell& source = k < row.cells.size() ? row.cells[k] : empty;
        if (col >= ncols) {  // beyond the last column: joined to the last cell
            if (!cells.empty() && !source.text.empty()) {
                InlineRtf joined;
                append_text(joined, " ", {});
                append_piece(joined, cell_rtf(source.text, hooks));
                cells.back().rtf += joined.rtf;
                planned.shows.back().then(joined.width);
            }
            continue;
        }
        const int reach = col < layout.spec_columns ? layout.spec_columns : ncols;
        const int span = std::clamp(source.span, 1, reach - col);
        const ColumnSpec& spec = source.spec ? *source.spec : layout.columns[col];
        const ColumnSpec& last = source.spec ? *source.spec : layout.columns[col + span - 1];
        RowCell cell;
        cell.align = spec.align;
        cell.valign = spec.valign;
        cell.top = rule_border(row.above, col, col + span - 1);
        cell.bottom = rule_border(row.below, col, col + span - 1);
        // a rule between two columns belongs to the left one, as in LaTeX; both cells draw it
        cell.left = col == 0 || spec.rules_left > 0 ? rules_border(spec.rules_left) : right_of_previous;
        cell.right_edge = rules_border(last.rules_right);
        right_of_previous = cell.right_edge;
        // Its background: its own \cellcolor, else the row's \rowcolor, else the column's.
        std::string text = source.text;
        ShadeSpec shade = take_cell_color(text);
        if (!shade.given()) shade = ShadeSpec{row.shade_model, row.shade_spec};
        if (!shade.given() && hooks.alternate.start > 0 && number >= hooks.alternate.start)
            shade = number % 2 == 1 ? hooks.alternate.odd : hooks.alternate.even;
        if (!shade.given()) shade = ShadeSpec{spec.shade_model, spec.shade_spec};
        if (shade.given() && hooks.shade) cell.shade = hooks.shade(shade.model, shade.spec);
        InlineRtf piece;
        if (!text.empty()) piece = cell_rtf(cell_latex(layout, spec, text), hooks);
        cell.rtf = std::move(piece.rtf);
        planned.multirows.push_back(multirow_rows(text));
        cells.push_back(std::move(cell));
        planned.last.push_back(col + span - 1);
        planned.shows.push_back(piece.width);
        col += span;
    }
    return planned;
}

// What the cells of rows ask of the columns; a caption asks its text up to
// the width LaTeX sets it in.
std::vector<CellExtent> extents_of(const std::vector<PlannedRow>& rows, const std::vector<bool>& captions) {
    std::vector<CellExtent> extents;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        int first = 0;
        for (std::size_t k = 0; k < rows[r].cells.size(); ++k) {
            int twips = rows[r].shows[k].line_twips();
            int word = captions[r] ? 0 : rows[r].shows[k].word_twips();
            if (captions[r]) twips = std::min(twips, kCaptionMaxTwips - kCellPaddingTwips);
            extents.push_back(CellExtent{first, rows[r].last[k], twips, word});
            first = rows[r].last[k] + 1;
        }
    }
    return extents;
}

// tabularray's colspec from its keys ("colspec={|l|X|}, hlines"; "colspec = {ll}").
std::string tabularray_colspec(std::string_view keys) {
    const std::size_t key = keys.find("colspec");
    if (key == std::string_view::npos) return {};
    std::size_t at = keys.find('=', key);
    if (at == std::string_view::npos) return {};
    ++at;
    const std::optional<std::string_view> group = read_group(keys, at);
    return group ? std::string(*group) : std::string();
}

}  // namespace

std::string tabular_rtf(std::string_view env, std::string_view source, bool centred, const CellHooks& hooks) {
    Layout layout;
    layout.env = env;
    std::size_t at = 0;
    const int line = column_width_twips();
    int total = line;
    auto take_width = [&](std::string_view width) {
        const std::optional<int> twips = length_twips(width);
        if (twips && *twips > 0) total = std::min(*twips, kTableMaxTwips);
    };
    // The packages' own tables are read as the ones they extend:
    // xltabular[pos]{width}{spec} as tabularx, tabu's "to width" and
    // "spread" before the spec, tabularray's {colspec={spec}, ...} or {spec}.
    const bool xl = env == "xltabular";
    std::optional<std::string_view> position;
    if (xl) position = read_optional(source, at);
    if (env == "tabular*" || env == "tabularx" || env == "supertabular*" || xl) {
        if (const std::optional<std::string_view> width = read_group(source, at)) take_width(*width);
    }
    if (env == "tabu" || env == "longtabu") {
        skip_space(source, at);
        const std::size_t brace = source.find('{', at);
        const std::string_view words = source.substr(at, brace == std::string_view::npos ? 0 : brace - at);
        if (trim_blanks(words).starts_with("to")) take_width(trim_blanks(trim_blanks(words).substr(2)));
        if (brace != std::string_view::npos) at = brace;
    }
    const bool tblr = env == "tblr" || env == "longtblr" || env == "talltblr";
    if (!xl) position = read_optional(source, at);
    if (env == "longtable" || env == "longtblr" || xl) centred = !position || (*position != "l" && *position != "r");
    std::optional<std::string_view> spec = read_group(source, at);
    std::string tblr_spec;
    bool vlines = false;   // tabularray's: a rule around and between all columns
    bool hlines = false;   // ... and above, between and below all rows
    if (tblr && spec && spec->find('=') != std::string_view::npos) {
        vlines = spec->find("vlines") != std::string_view::npos;
        hlines = spec->find("hlines") != std::string_view::npos;
        tblr_spec = tabularray_colspec(*spec);
        spec = tblr_spec;
    }
    layout.columns = parse_column_spec(spec ? *spec : std::string_view());
    if (vlines && !layout.columns.empty()) {
        layout.columns.front().rules_left = std::max(layout.columns.front().rules_left, 1);
        for (ColumnSpec& column : layout.columns) column.rules_right = std::max(column.rules_right, 1);
    }
    std::vector<BodyRow> rows = split_table_body(source.substr(at));
    if (hlines) {
        for (BodyRow& row : rows) {
            if (row.caption || row.rules_only) continue;
            if (row.above.empty()) row.above.push_back(Rule{0, kColumnsMax, false});
            if (row.below.empty()) row.below.push_back(Rule{0, kColumnsMax, false});
        }
    }

    // Extra cells widen the table; a span never reaches past the spec's columns.
    const int spec_columns = layout.spec_columns = static_cast<int>(layout.columns.size());
    int ncols = spec_columns;
    long long asked = spec_columns;   // columns the spec and the widest row ask for, before the cut
    for (const BodyRow& row : rows) {
        int width = 0;
        long long wanted = 0;
        for (const BodyCell& cell : row.cells) {
            int span = std::max(cell.span, 1);
            if (width < spec_columns) span = std::min(span, spec_columns - width);
            width = std::min(width + span, kColumnsMax);
            wanted += span;
        }
        if (!row.caption && !row.rules_only) {
            ncols = std::max(ncols, width);
            asked = std::max(asked, wanted);
        }
    }
    const bool cut = asked > kColumnsMax;
    if (cut && hooks.warn)
        hooks.warn("a table of " + std::to_string(asked) + " columns is cut to " + std::to_string(kColumnsMax) +
                   "; the last one holds the rest");
    if (ncols == 0 || std::all_of(rows.begin(), rows.end(), [](const BodyRow& r) { return r.rules_only; })) {
        std::string reset;
        write_paragraph_reset(reset);
        return reset;
    }
    layout.columns.resize(static_cast<std::size_t>(ncols));
    layout.format.centred = centred;

    // A longtable's first head (else its head, repeated on each page), its body,
    // then its last foot (else its foot).
    auto has = [&](RowPart part) {
        return std::any_of(rows.begin(), rows.end(), [&](const BodyRow& r) { return r.part == part; });
    };
    const RowPart head = has(RowPart::firsthead) ? RowPart::firsthead : RowPart::head;
    const RowPart foot = has(RowPart::lastfoot) ? RowPart::lastfoot : RowPart::foot;
    // The rules of a part without rows join the rows around them.
    std::vector<BodyRow> merged;
    merged.reserve(rows.size());
    std::vector<Rule> carried;
    for (RowPart part : {head, RowPart::body, foot}) {
        for (const BodyRow& row : rows) {
            if (row.part != part) continue;
            if (row.rules_only) {
                if (!merged.empty()) merged.back().below.insert(merged.back().below.end(), row.above.begin(), row.above.end());
                else carried.insert(carried.end(), row.above.begin(), row.above.end());
                continue;
            }
            merged.push_back(row);
            merged.back().above.insert(merged.back().above.end(), carried.begin(), carried.end());
            carried.clear();
        }
    }
    // Every cell is translated once, in order, before the widths are known.
    std::vector<PlannedRow> planned;
    std::vector<bool> captions;
    planned.reserve(merged.size());
    for (const BodyRow& row : merged) {
        // rows counted from 1 as xcolor's \rowcolors counts them
        planned.push_back(plan_row(layout, row, row.part == RowPart::head, hooks, static_cast<int>(planned.size()) + 1));
        captions.push_back(row.caption);
    }
    if (!hooks.layout) return {};
    centre_multirows(planned);
    const TableFill fill = cut ? TableFill::squeeze : env == "tabular*" ? TableFill::fill : TableFill::natural;
    const std::vector<int> edges = column_edges(layout.columns, extents_of(planned, captions), total, fill);
    // A centred table also starts where centring puts it, for readers that
    // ignore \trqc (AbiWord).
    const int left = centred && !edges.empty() ? std::max(0, (line - edges.back()) / 2) : 0;
    std::string out;
    for (PlannedRow& row : planned) {
        for (std::size_t k = 0; k < row.cells.size(); ++k)
            row.cells[k].right = edges[static_cast<std::size_t>(row.last[k])];
        row.format.left = left;
        write_table_row(out, row.format, row.cells);
    }
    write_paragraph_reset(out);
    return out;
}
