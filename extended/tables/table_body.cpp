/*
 * Splits the body of a table into rows and cells in one pass, keeping the rules and colours found
 * between rows. At each row start split_table_body lets read_between_rows take the rules and
 * markers, then scans characters and closes cells at "&" and rows at "\\" through end_cell and
 * end_row. All of them work on one Splitter, whose position only moves forward. Rules wait in
 * pending until the next row takes them as its upper ones, or until a longtable part or the table
 * ends and they go below the last row.
 */
#include "extended/tables/table_body.h"

#include "extended/reading/source_scan.h"

namespace {

constexpr std::size_t kRowsMax = 100000;  // rows of one table; more are dropped

struct Splitter {
    std::string_view body;
    std::size_t at = 0;
    std::vector<BodyRow> rows;
    std::vector<Rule> pending;     // rules seen since the last row ended
    std::size_t part_start = 0;    // first row not yet given a longtable part
    BodyRow row;                   // the row being read
    // Offset in body where the current cell's text begins: just after the last "&", or where
    // read_between_rows stopped.
    std::size_t cell_start = 0;
    bool killed = false;           // \kill: the row is measured only, never shown
    std::string row_shade_model, row_shade_spec;   // \rowcolor before the row's first cell
};

// "2-3" -> columns 1..2; "4" -> 3..3.
Rule range_rule(std::string_view text, bool heavy) {
    // n points at the number being read and moves from a to b at the dash; b stays -1 when there
    // is no dash.
    int a = 0, b = -1, *n = &a;
    for (char c : trim_blanks(text)) {
        // The cap prevents overflow while keeping a large number past the last column: "999" stops
        // at 101, which becomes column 100, and the highest index is 99.
        if (c >= '0' && c <= '9') *n = std::min(*n * 10 + (c - '0'), kColumnsMax + 1);
        else if (c == '-' && n == &a) n = &b, b = 0;
        else break;
    }
    if (b < 0) b = a;
    if (b < a) std::swap(a, b);
    return Rule{std::max(a - 1, 0), std::max(b - 1, 0), heavy};
}

// Ends a longtable part: the rows since the last one, and the rules after them.
void set_part(Splitter& s, RowPart part) {
    // A part made of rules alone has no row to hang them on, so a row without cells carries them.
    if (s.rows.size() == s.part_start && !s.pending.empty()) {
        BodyRow rules;
        rules.above = std::move(s.pending);
        rules.rules_only = true;
        s.rows.push_back(std::move(rules));
    } else if (s.rows.size() > s.part_start) {
        // The next row belongs to another part, so the rules before the marker close this part's
        // last row instead of opening that one.
        auto& below = s.rows.back().below;
        below.insert(below.end(), s.pending.begin(), s.pending.end());
    }
    s.pending.clear();
    // Only a marker assigns a part, and it does so backwards; rows with no marker after them keep
    // RowPart::body.
    for (std::size_t r = s.part_start; r < s.rows.size(); ++r) s.rows[r].part = part;
    s.part_start = s.rows.size();
}

// Reads the rules, longtable markers and spacing commands that stand between
// rows; stops at the first thing that belongs to a cell.
void read_between_rows(Splitter& s) {
    const Rule full{0, kColumnsMax, false}, heavy{0, kColumnsMax, true};
    for (;;) {
        skip_space(s.body, s.at);
        const std::string_view name = command_at(s.body, s.at);
        // Plain text starts a cell, and "\\" here is an empty row; both are left to
        // split_table_body.
        if (name.empty() || name == "\\") return;
        // i reads ahead and s.at follows only once the command is recognised, so an unknown
        // command stays whole in the cell's text.
        std::size_t i = s.at;
        skip_token(s.body, i);
        if (name == "hline" || name == "firsthline" || name == "lasthline" || name == "hdashline") {
            // Two \hline in a row leave two entries here, which rule_border later counts as a
            // double line.
            s.pending.push_back(full);
        } else if (name == "toprule" || name == "bottomrule" || name == "midrule") {
            read_optional(s.body, i);
            s.pending.push_back(name == "midrule" ? full : heavy);
        } else if (name == "specialrule" || name == "Xhline") {
            // \specialrule takes three groups, \Xhline one; they are skipped, and the rule is
            // simply a heavy one.
            for (int k = name == "specialrule" ? 3 : 1; k > 0; --k) read_group(s.body, i);
            s.pending.push_back(heavy);
        } else if (name == "hhline") {  // "=" in its pattern draws a double rule
            const std::optional<std::string_view> pattern = read_group(s.body, i);
            s.pending.push_back(full);
            if (pattern && pattern->find('=') != std::string_view::npos) s.pending.push_back(full);
        } else if (name == "cline" || name == "cdashline") {
            s.pending.push_back(range_rule(read_argument(s.body, i), false));
        } else if (name == "cmidrule") {
            read_optional(s.body, i);
            skip_space(s.body, i);
            // The trimming in "\cmidrule(lr){2-3}" is passed over; an unclosed parenthesis takes
            // the rest of the body.
            if (i < s.body.size() && s.body[i] == '(') {
                const std::size_t close = s.body.find(')', i);
                i = close == std::string_view::npos ? s.body.size() : close + 1;
            }
            s.pending.push_back(range_rule(read_argument(s.body, i), false));
        } else if (name == "addlinespace" || name == "pagebreak" || name == "nopagebreak") {
            read_optional(s.body, i);
        } else if (name == "noalign" || name == "vspace" || name == "arrayrulecolor") {
            if (i < s.body.size() && s.body[i] == '*') ++i;
            read_optional(s.body, i);
            read_group(s.body, i);
        } else if (name == "rowcolor") {
            // Kept in the Splitter until end_row hands it to the row; a second \rowcolor before
            // the same row replaces the first.
            const std::optional<std::string_view> model = read_optional(s.body, i);
            const std::optional<std::string_view> spec = read_group(s.body, i);
            s.row_shade_model = model ? std::string(trim_blanks(*model)) : std::string();
            s.row_shade_spec = spec ? std::string(trim_blanks(*spec)) : std::string();
        } else if (name == "morecmidrules" || name == "newpage" || name == "clearpage") {
        } else if (name == "endfirsthead") {
            set_part(s, RowPart::firsthead);
        } else if (name == "endhead") {
            set_part(s, RowPart::head);
        } else if (name == "endfoot") {
            set_part(s, RowPart::foot);
        } else if (name == "endlastfoot") {
            set_part(s, RowPart::lastfoot);
        } else {
            return;
        }
        s.at = i;
    }
}

// "\multicolumn{n}{spec}{text} rest" -> the span, the spec and "text rest".
void unwrap_multicolumn(BodyCell& cell) {
    const std::string_view text = cell.text;
    if (command_at(text, 0) != "multicolumn") return;
    std::size_t i = 0;
    skip_token(text, i);
    const std::string_view count = trim_blanks(read_argument(text, i));
    const std::string_view spec = read_argument(text, i);
    const std::string_view inside = read_argument(text, i);
    int n = 0;
    for (char c : count) {
        if (c < '0' || c > '9') break;
        n = std::min(n * 10 + (c - '0'), kColumnsMax);
    }
    // A count that is zero or does not start with a digit still takes one column.
    cell.span = std::max(n, 1);
    std::vector<ColumnSpec> columns = parse_column_spec(spec);
    if (!columns.empty()) cell.spec = std::move(columns.front());
    // text and inside are views into cell.text, so the new string must be complete before the
    // assignment replaces the old one.
    cell.text = std::string(trim_blanks(inside)) + std::string(text.substr(i));
}

// Closes the cell that runs from cell_start up to end, which is the offset of its separator and
// not part of the text.
void end_cell(Splitter& s, std::size_t end) {
    BodyCell cell;
    cell.text = std::string(trim_blanks(s.body.substr(s.cell_start, end - s.cell_start)));
    unwrap_multicolumn(cell);
    s.row.cells.push_back(std::move(cell));
}

// A longtable "\caption[short]{text}\label{x}" row -> "text\label{x}".
void mark_caption(BodyRow& row) {
    if (row.cells.size() != 1 || command_at(row.cells[0].text, 0) != "caption") return;
    // A copy, because the views read from it below are still needed while the cell's own text is
    // being replaced.
    const std::string text = row.cells[0].text;
    std::size_t i = 0;
    skip_token(text, i);
    if (i < text.size() && text[i] == '*') {
        row.caption_star = true;
        ++i;
    }
    read_optional(text, i);
    const std::string_view inside = read_argument(text, i);
    row.cells[0].text = std::string(inside) + std::string(std::string_view(text).substr(i));
    row.caption = true;
}

void end_row(Splitter& s) {
    // Needs the row's cells complete, since only a row of exactly one cell can be a caption.
    mark_caption(s.row);
    s.row.above = std::move(s.pending);
    // A moved-from vector has no guaranteed content, so it is cleared before the next row's rules
    // are collected; the shade strings below likewise.
    s.pending.clear();
    s.row.shade_model = std::move(s.row_shade_model);
    s.row.shade_spec = std::move(s.row_shade_spec);
    s.row_shade_model.clear();
    s.row_shade_spec.clear();
    // The rules and colour have already moved into the row, so a row dropped here takes them with
    // it.
    if (!s.killed && s.rows.size() < kRowsMax) s.rows.push_back(std::move(s.row));
    s.row = BodyRow{};
    s.killed = false;
}

}  // namespace

std::vector<BodyRow> split_table_body(std::string_view body) {
    Splitter s;
    s.body = body;
    int depth = 0;  // braces
    int nest = 0;   // \begin ... \end inside the table
    bool row_start = true;
    // The row_start test gives one more turn after a "\\" that ends the body. Without it
    // cell_start would still point into the finished row, and its text would be added again after
    // the loop.
    while (s.at < body.size() || row_start) {
        if (row_start) {
            read_between_rows(s);
            s.cell_start = s.at;
            row_start = false;
            if (s.at >= body.size()) break;
        }
        const char c = body[s.at];
        // Taken before this character changes depth or nest, so it tells whether the character
        // itself stands outside groups and environments.
        const bool top = depth == 0 && nest == 0;
        if (c == '{') ++depth;
        if (c == '}' && depth > 0) --depth;
        if (c == '&' && top) {
            end_cell(s, s.at);
            s.cell_start = s.at + 1;
        }
        if (c != '\\') {
            // Skipped whole, so that an "&" or a brace inside a comment neither splits a cell nor
            // changes the depth.
            if (c == '%') skip_token(body, s.at);
            else ++s.at;
            continue;
        }
        const std::string_view name = command_at(body, s.at);
        // The cell ends here, at the backslash, not after the command's name.
        const std::size_t before = s.at;
        skip_token(body, s.at);
        if (name == "begin") ++nest;
        if (name == "end" && nest > 0) --nest;
        // The character after \verb is its delimiter; jumping past its second occurrence keeps the
        // "&" in "\verb|&|" from splitting the cell.
        if (name == "verb" && s.at < body.size()) {
            const std::size_t close = body.find(body[s.at], s.at + 1);
            s.at = close == std::string_view::npos ? body.size() : close + 1;
        }
        if (!top) continue;
        if (name == "kill") {  // ends the row, which is measured only
            s.killed = true;
            end_cell(s, before);
            end_row(s);
            row_start = true;
        }
        if (name == "\\" || name == "tabularnewline") {
            end_cell(s, before);
            // Takes the star and the extra space of "\\*[2pt]", which would otherwise begin the
            // next row's text.
            if (s.at < body.size() && body[s.at] == '*') ++s.at;
            read_optional(body, s.at);
            end_row(s);
            row_start = true;
        }
    }
    const std::string_view rest = trim_blanks(body.substr(std::min(s.cell_start, body.size())));
    // "a & " without a final "\\" still gives a row of two cells, the second empty, because a cell
    // has already been closed.
    if (!s.row.cells.empty() || !rest.empty()) {
        end_cell(s, body.size());
        end_row(s);
    }
    if (!s.rows.empty()) {
        // Rules read after the last row have no next row to stand above, so they go below it.
        auto& below = s.rows.back().below;
        below.insert(below.end(), s.pending.begin(), s.pending.end());
    }
    return s.rows;
}
