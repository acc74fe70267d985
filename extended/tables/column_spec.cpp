/*
 * Parses a LaTeX column specification such as "|l|p{3cm}|" into a list of columns. One reader goes
 * through it from left to right, and what stands before a column (rules, alignment, font switches,
 * colour) waits in the reader until that column is added and takes it. Repeats read their body
 * again with the same reader, so waiting material carries over from one round to the next. Rules
 * left over at the end go to the last column.
 */
#include "extended/tables/column_spec.h"

#include <optional>

#include "extended/reading/source_scan.h"
#include "extended/units/length_twips.h"

namespace {

constexpr int kRepeatDepthMax = 4;  // nesting of *{n}{...}

// Font switches that >{} and <{} may carry into the cell text.
const std::string_view kept_switches[] = {
    "bfseries", "itshape", "ttfamily", "scshape", "sffamily", "rmfamily", "slshape", "upshape",
    "mdseries", "normalfont", "em", "bf", "it", "tt", "sc", "sf", "rm", "sl", "boldmath",
    "tiny", "scriptsize", "footnotesize", "small", "normalsize", "large", "Large", "LARGE",
};

// The state shared by all nested reads of one specification. The pending fields belong to the next
// column, and add_column empties them as it hands them over.
struct SpecReader {
    std::vector<ColumnSpec> columns;
    int pending_rules = 0;     // "|" seen since the last column
    std::string pending_before;
    std::optional<CellAlign> pending_align;  // \centering and friends inside >{}
    std::string pending_shade_model, pending_shade_spec;   // \columncolor inside >{}
    // Taken down by one for each item read, at any depth, since nested repeats use the same
    // reader.
    int budget = 100000;       // steps left: *{n}{} of nothing cannot loop for long
};

// Reads >{...}: alignment commands set the next column's alignment, font
// switches and "$" are kept, anything else drops the material.
void read_before(SpecReader& r, std::string_view material) {
    std::string kept;
    bool keep = true;
    for (std::size_t i = 0; i < material.size();) {
        skip_space(material, i);
        if (i >= material.size()) break;
        const std::string_view name = command_at(material, i);
        if (material[i] == '$') {
            kept += '$';
            ++i;
            continue;
        }
        skip_token(material, i);
        if (name == "centering") r.pending_align = CellAlign::centre;
        else if (name == "raggedleft") r.pending_align = CellAlign::right;
        else if (name == "raggedright" || name == "arraybackslash") {
            if (name == "raggedright") r.pending_align = CellAlign::left;
        } else if (name == "columncolor") {
            const std::optional<std::string_view> model = read_optional(material, i);
            const std::optional<std::string_view> spec = read_group(material, i);
            r.pending_shade_model = model ? std::string(trim_blanks(*model)) : std::string();
            r.pending_shade_spec = spec ? std::string(trim_blanks(*spec)) : std::string();
        } else if (name == "hspace" || name == "color") {
            // The arguments are read past as well; left in place, their characters would count as
            // unknown and drop the material.
            read_optional(material, i);
            read_group(material, i);
        } else {
            bool known = false;
            for (std::string_view s : kept_switches) known = known || s == name;
            // The blank ends the command's name, so that cell text starting with a letter does not
            // run into it.
            if (known) kept += "\\" + std::string(name) + " ";
            else keep = false;
        }
    }
    if (keep) r.pending_before += kept;
}

void add_column(SpecReader& r, ColumnSpec c) {
    if (static_cast<int>(r.columns.size()) >= kColumnsMax) return;
    // A rule between two columns is stored once, on the right of the earlier one; rules_left is
    // filled for the first column alone. For "|l||c|" l gets 1 on the left and 2 on the right, and
    // c gets 1 on the right from parse_column_spec.
    if (r.columns.empty()) c.rules_left = r.pending_rules;
    else r.columns.back().rules_right += r.pending_rules;
    // An alignment from >{} wins over the column's own, as in >{\centering}p{3cm}.
    if (r.pending_align) c.align = *r.pending_align;
    c.before = std::move(r.pending_before);
    c.shade_model = std::move(r.pending_shade_model);
    c.shade_spec = std::move(r.pending_shade_spec);
    // A string that was moved from has no guaranteed content, so the pending ones are cleared
    // before the next column.
    r.pending_shade_model.clear();
    r.pending_shade_spec.clear();
    r.pending_rules = 0;
    r.pending_before.clear();
    r.pending_align.reset();
    r.columns.push_back(std::move(c));
}

ColumnSpec sized(std::string_view width, CellVAlign valign) {
    ColumnSpec c;
    c.valign = valign;
    const std::optional<int> twips = length_twips(width);
    // A width that cannot be read or is not positive leaves the column's default. The cap is
    // applied before the padding is added.
    if (twips && *twips > 0) c.width = std::min(*twips, 31680) + kCellPaddingTwips;
    return c;
}

CellAlign align_of(std::string_view letter) {
    if (letter == "c" || letter == "C") return CellAlign::centre;
    if (letter == "r" || letter == "R") return CellAlign::right;
    return CellAlign::left;
}

void read_spec(SpecReader& r, std::string_view spec, int depth) {
    std::size_t i = 0;
    while (i < spec.size() && static_cast<int>(r.columns.size()) < kColumnsMax && --r.budget > 0) {
        skip_space(spec, i);
        if (i >= spec.size()) break;
        const char c = spec[i];
        if (c == '\\') {  // a command in a spec: skipped with its group, if any
            skip_token(spec, i);
            continue;
        }
        // Steps past the letter before the switch, so the arguments are read from just behind it;
        // the case for a stray group steps back again to stand on its brace.
        ++i;
        switch (c) {
            case '|': case ':': ++r.pending_rules; break;
            // The material between columns is read past and dropped, so its letters are not taken
            // for column types.
            case '@': case '!': read_argument(spec, i); break;
            case '>': read_before(r, read_argument(spec, i)); break;
            case '<': {
                // A reader of its own keeps an alignment or colour inside <{} from reaching the
                // next column. The kept switches alone are passed on, to the column before; with
                // no column yet they are dropped.
                SpecReader scratch;
                read_before(scratch, read_argument(spec, i));
                if (!r.columns.empty()) r.columns.back().after += scratch.pending_before;
                break;
            }
            case '*': {
                const std::string_view count = trim_blanks(read_argument(spec, i));
                const std::string_view body = read_argument(spec, i);
                int n = 0;
                for (char d : count) {
                    // Anything but digits in the count means no repeats, as does an empty count.
                    if (d < '0' || d > '9') { n = 0; break; }
                    // Capped after each digit, so a long count cannot overflow the int.
                    n = std::min(n * 10 + (d - '0'), kColumnsMax);
                }
                for (int k = 0; k < n && depth < kRepeatDepthMax && static_cast<int>(r.columns.size()) < kColumnsMax; ++k)
                    read_spec(r, body, depth + 1);
                break;
            }
            case '{': {  // a stray group
                --i;
                read_group(spec, i);
                break;
            }
            case 'p': add_column(r, sized(read_argument(spec, i), CellVAlign::top)); break;
            case 'm': add_column(r, sized(read_argument(spec, i), CellVAlign::centre)); break;
            case 'b': add_column(r, sized(read_argument(spec, i), CellVAlign::bottom)); break;
            case 'w': case 'W': {
                // The two arguments must be read in this order: w{r}{2cm} gives the alignment
                // first, then the width.
                const CellAlign align = align_of(trim_blanks(read_argument(spec, i)));
                ColumnSpec col = sized(read_argument(spec, i), CellVAlign::top);
                col.align = align;
                add_column(r, std::move(col));
                break;
            }
            case 'D': {  // dcolumn: D{sep}{out}{places}
                read_argument(spec, i);
                read_argument(spec, i);
                read_argument(spec, i);
                ColumnSpec col;
                col.align = CellAlign::centre;
                add_column(r, std::move(col));
                break;
            }
            default: {
                if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) break;
                ColumnSpec col;
                col.align = c == 'S' ? CellAlign::centre : align_of(std::string_view(&c, 1));
                col.stretch = c == 'X';
                // Tried on a copy, so that i stays where it is when no group follows.
                std::size_t j = i;
                if (c != 'l' && c != 'c' && c != 'r' && c != 'X') {
                    // a column type of the document's own, maybe with a width
                    if (const std::optional<std::string_view> arg = read_group(spec, j)) {
                        col = sized(*arg, CellVAlign::top);
                        i = j;
                    }
                }
                // siunitx's S[table-format=...]; tabu's X[2,r] and tabularray's
                // Q[c], X[r]: an alignment among the option's items
                if (const std::optional<std::string_view> option = read_optional(spec, i)) {
                    std::size_t from = 0;
                    // For "2,r" the first item "2" is no alignment and is passed over, then "r"
                    // sets right. from then becomes 4, past the size of 3, and the loop ends. With
                    // several alignments the last one counts.
                    while (from <= option->size()) {
                        std::size_t comma = option->find(',', from);
                        if (comma == std::string_view::npos) comma = option->size();
                        const std::string_view item = trim_blanks(option->substr(from, comma - from));
                        if (item == "l" || item == "c" || item == "r") col.align = align_of(item);
                        from = comma + 1;
                    }
                }
                add_column(r, std::move(col));
            }
        }
    }
}

}  // namespace

std::vector<ColumnSpec> parse_column_spec(std::string_view spec) {
    SpecReader r;
    read_spec(r, spec, 0);
    // No column follows to take these rules over, so without this line the table's right edge
    // would be lost. A specification with no columns returns an empty list, its rules dropped.
    if (!r.columns.empty()) r.columns.back().rules_right += r.pending_rules;
    return r.columns;
}
