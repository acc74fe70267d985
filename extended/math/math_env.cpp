// Environments inside a formula (cases, the matrices, array, aligned ...)
// as readable text: rows and cells parted by the context's breaks.

#include "extended/math/math_layout.h"

#include <string>
#include <vector>

#include "rtf/omml.h"

namespace {

struct EnvShape {
    std::string_view name;
    MathDelim open, close;
    bool cells;         // "&" separates cells (else it is an alignment point)
    int skip_args;      // arguments after the name that are not written
};

const EnvShape env_shapes[] = {
    {"cases", {'{', "{"}, {}, true, 0},     {"dcases", {'{', "{"}, {}, true, 0},
    {"rcases", {}, {'}', "}"}, true, 0},    {"matrix", {}, {}, true, 0},
    {"smallmatrix", {}, {}, true, 0},       {"pmatrix", {'(', "("}, {')', ")"}, true, 0},
    {"bmatrix", {'[', "["}, {']', "]"}, true, 0},
    {"Bmatrix", {'{', "{"}, {'}', "}"}, true, 0},
    {"vmatrix", {'|', "|"}, {'|', "|"}, true, 0},
    {"Vmatrix", {0x2016, "||"}, {0x2016, "||"}, true, 0},
    {"array", {}, {}, true, 1},             {"subarray", {}, {}, true, 1},
    {"alignedat", {}, {}, false, 1},        {"alignat", {}, {}, false, 1},
};

// The column alignments of an array's column spec ("l|cr", "p{3cm}c"):
// 'l', 'c' or 'r' a column, in order.
std::string column_alignments(std::string_view spec) {
    std::string align;
    for (std::size_t i = 0; i < spec.size(); ++i) {
        const char ch = spec[i];
        if (ch == 'l' || ch == 'c' || ch == 'r') align += ch;
        else if (ch == 'p' || ch == 'm' || ch == 'b') align += 'l';
        if (ch == 'p' || ch == 'm' || ch == 'b' || ch == '@' || ch == '!' || ch == '>' || ch == '<' || ch == '*') {
            // Passes over the argument group(s) of the column type.
            std::size_t j = i + 1;
            for (int groups = ch == '*' ? 2 : 1; groups > 0 && j < spec.size() && spec[j] == '{'; --groups) {
                int depth = 0;
                for (; j < spec.size(); ++j) {
                    if (spec[j] == '{') ++depth;
                    else if (spec[j] == '}' && --depth == 0) break;
                }
                ++j;
            }
            i = j - 1;
        }
    }
    return align;
}

}  // namespace

Cls write_env(MathCtx& c, MathOut& o, std::string_view name, Cls prev) {
    if (!name.empty() && name.back() == '*') name.remove_suffix(1);
    EnvShape shape{name, {}, {}, false, 0};
    for (const EnvShape& s : env_shapes)
        if (s.name == name) shape = s;
    bool found = false;
    optional_argument(c.sc, found);  // [t] of aligned, array
    std::string align = name.substr(0, 5) == "cases" || name == "dcases" || name == "rcases" ? "ll" : "";
    for (int i = 0; i < shape.skip_args; ++i) {
        const std::string_view arg = raw_argument(c.sc);
        if (i == 0 && (name == "array" || name == "subarray")) align = column_alignments(arg);
    }
    begin_atom(c, o, Cls::Ord, prev);
    const std::size_t at = m_here(o);
    ++o.level;
    put_delim_text(c, o, shape.open);
    // m: the cells of each row (an alignment point of alignedat joins its two sides).
    std::vector<std::vector<std::string>> rows(1);
    bool ended_row = false;   // the last row ended with "\\" right before \end
    for (;;) {
        const std::size_t cell_at = o.m.size();
        const Ended e = write_list(c, o, kStopEnv | kStopCell);
        std::string cell = take_m(o, cell_at);
        if (shape.cells || rows.back().empty()) rows.back().push_back(std::move(cell));
        else rows.back().back() += cell;
        if (e == Ended::Amp) {
            if (shape.cells && c.row) put_rtf(o, c.cell_break);   // a display's: spacing and tabs
            else if (shape.cells) put_plain(o, c.cell_break);   // inline: punctuation
            else c.after_point = true;
        } else if (e == Ended::Break) {
            const std::size_t at_break = c.sc.pos;
            const MathToken t = next_token(c.sc);
            c.sc.pos = at_break;
            if (t.kind != TokKind::End && !(t.kind == TokKind::Word && t.name == "end")) {
                if (c.row) put_rtf(o, c.row_break);
                else put_plain(o, c.row_break);
                rows.emplace_back();
            } else {
                ended_row = true;
            }
            c.after_point = false;
        } else {
            c.after_point = false;
            if (e == Ended::EndEnv) raw_argument(c.sc);
            else if (e != Ended::End) c.sc.pos = c.stop_at;
            // The empty list after a closing "\\" is no cell.
            if (ended_row && rows.back().size() > 1 && rows.back().back().empty()) rows.back().pop_back();
            break;
        }
    }
    put_delim_text(c, o, shape.close);
    --o.level;
    std::string inside;
    if (shape.cells) {
        omml_matrix(inside, rows, align);
    } else {
        std::vector<std::string> lines;
        for (auto& row : rows) lines.push_back(row.empty() ? std::string() : std::move(row.front()));
        omml_rows(inside, lines);
    }
    if (shape.open.cp != 0 || shape.close.cp != 0) omml_delimited(o.m, shape.open.cp, shape.close.cp, inside);
    else o.m += inside;
    m_item_is(o, at);
    return Cls::Close;
}


void put_delim(MathCtx& c, MathOut& o, const MathDelim& d) {
    if (d.cp != 0) put_sign(c, o, d.cp, c.alphabet == kAlphaBoldSymbol ? kRunBold : 0, d.plain);
}

void put_delim_text(MathCtx& c, MathOut& o, const MathDelim& d) {
    ++o.mute;
    put_delim(c, o, d);
    --o.mute;
}
