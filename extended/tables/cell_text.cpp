/*
 * Turns the LaTeX of one table cell into inline RTF, unfolding the constructs that hold several
 * lines. The text is first cut at its own line breaks, then each line is scanned for nested
 * tabulars, commands such as \makecell and groups with breaks in them. What these hold goes back
 * through the same two steps one level deeper, while the plain stretches between them go to the
 * caller's text hook. Results are appended in source order, so whatever the hook numbers or labels
 * is met in that order. Apart from this, a cell's background colour can be cut out of its LaTeX.
 */
#include "extended/tables/cell_text.h"

#include "extended/reading/source_scan.h"
#include "extended/reading/source_text.h"
#include "extended/tables/table_body.h"

namespace {

// Checked in piece_rtf, which every deeper level passes through: at this depth the text goes to
// the hook whole, its line breaks not unfolded.
constexpr int kCellDepthMax = 6;  // nesting of line-holding commands and tabulars

InlineRtf lines_rtf(std::string_view text, const CellHooks& hooks, int depth);

bool is_line_break(std::string_view name) {
    return name == "\\" || name == "newline" || name == "tabularnewline";
}

bool is_nested_table(std::string_view env) {
    return env == "tabular" || env == "tabular*" || env == "tabularx" || env == "array" || env == "tabulary";
}

// True when text holds a line break outside its own groups.
bool has_line_break(std::string_view text) {
    int braces = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '{') ++braces;
        if (text[i] == '}' && braces > 0) --braces;
        if (braces == 0 && is_line_break(command_at(text, i))) return true;
        // A "\\" within a formula separates the formula's own rows, so formulas are stepped over
        // whole.
        if (skip_math(text, i)) continue;
        skip_token(text, i);
    }
    return false;
}

// The end of the environment whose body starts at at: just after its
// matching "\end{...}" (or the end of text); body_end is where "\end" starts.
std::size_t environment_end(std::string_view text, std::size_t at, std::size_t& body_end) {
    // Starts at 1 because the caller has already passed the opening \begin. Names are not
    // compared: any \begin adds one and any \end takes one off, and the \end that brings the count
    // to 0 closes the body.
    int nest = 1;
    while (at < text.size()) {
        const std::string_view name = command_at(text, at);
        const std::size_t start = at;
        skip_token(text, at);
        if (name == "begin") ++nest;
        if (name == "end" && --nest == 0) {
            body_end = start;
            read_group(text, at);
            return at;
        }
    }
    body_end = text.size();
    return text.size();
}

// A nested tabular (its arguments at the front of source) as lines.
InlineRtf nested_rtf(std::string_view env, std::string_view source, const CellHooks& hooks, int depth) {
    std::size_t at = 0;
    // These three take a width before the optional position and the column specification. All are
    // read past and dropped, so that the body starts at the first cell.
    if (env == "tabular*" || env == "tabularx" || env == "tabulary") read_group(source, at);
    read_optional(source, at);
    read_group(source, at);
    InlineRtf out;
    bool first_row = true;
    for (const BodyRow& row : split_table_body(source.substr(at))) {
        // A row of rules alone makes no line. It is skipped before first_row is cleared, so a rule
        // at the top does not leave an empty first line.
        if (row.rules_only) continue;
        if (!first_row) append_line_break(out);
        first_row = false;
        bool first_cell = true;
        for (const BodyCell& cell : row.cells) {
            if (!first_cell) append_text(out, " ", {});
            first_cell = false;
            append_piece(out, lines_rtf(cell.text, hooks, depth + 1));
        }
    }
    return out;
}

// Skips the arguments of a line-holding command before the one with the
// lines; false when name is none.
bool skip_to_lines(std::string_view name, std::string_view text, std::size_t& at) {
    if (name == "makecell" || name == "thead" || name == "shortstack" || name == "Centerstack" ||
        name == "Longstack" || name == "Shortstack") {
        if (at < text.size() && text[at] == '*') ++at;
        read_optional(text, at);
        return true;
    }
    if (name == "parbox") {
        // For \parbox[c][2cm][t]{3cm}{a\\b} this passes the three options and the width, leaving
        // at on {a\\b}, which the caller reads.
        for (int k = 0; k < 3; ++k) read_optional(text, at);
        read_group(text, at);
        return true;
    }
    if (name == "multirow") {   // \multirow[vpos]{rows}[struts]{width}[move]{text}
        if (at < text.size() && text[at] == '*') ++at;
        read_optional(text, at);
        read_group(text, at);
        read_optional(text, at);
        read_group(text, at);
        read_optional(text, at);
        return true;
    }
    return false;
}

// One line of a cell: plain stretches through hooks.text, the commands and
// groups that hold lines of their own unfolded.
InlineRtf piece_rtf(std::string_view text, const CellHooks& hooks, int depth) {
    if (depth >= kCellDepthMax) return cell_piece_rtf(hooks.text(text), text);
    InlineRtf out;
    std::size_t plain = 0;  // start of the stretch not yet translated
    // Translates the stretch from plain up to end. A stretch of blanks alone becomes one space, so
    // that the pieces on either side stay apart. It does not move plain: callers set it past what
    // they unfold.
    auto flush = [&](std::size_t end) {
        if (end > plain && !trim_blanks(text.substr(plain, end - plain)).empty())
            append_piece(out, cell_piece_rtf(hooks.text(text.substr(plain, end - plain)), text.substr(plain, end - plain)));
        else if (end > plain)
            append_text(out, " ", {});
    };
    // Lets a group find the command it is the argument of. It is cleared once anything but blanks
    // comes between the two, or when the construct before was unfolded.
    std::size_t last_command = std::string_view::npos;  // start of the command just before at, if any
    for (std::size_t at = 0; at < text.size();) {
        // plain is not moved here, so the formula stays in its stretch and reaches the hook with
        // the text around it.
        if (skip_math(text, at)) {  // a formula's arrays and lines are the formula writer's
            last_command = std::string_view::npos;
            continue;
        }
        const std::string_view name = command_at(text, at);
        const std::size_t start = at;
        if (!name.empty()) {
            std::size_t i = at;
            skip_token(text, i);
            if (name == "begin") {
                std::size_t j = i;
                const std::string_view env = read_argument(text, j);
                if (is_nested_table(env)) {
                    std::size_t body_end = 0;
                    const std::size_t end = environment_end(text, j, body_end);
                    flush(start);
                    append_piece(out, nested_rtf(env, text.substr(j, body_end - j), hooks, depth));
                    at = plain = end;
                    last_command = std::string_view::npos;
                    continue;
                }
            }
            if (name == "cellcolor" || name == "rowcolor") {  // the colour is not kept
                flush(start);
                read_optional(text, i);
                read_group(text, i);
                at = plain = i;
                last_command = std::string_view::npos;
                continue;
            }
            std::size_t j = i;
            // Works on the copy j: when no group follows, nothing has been consumed and the
            // command stays in the plain stretch.
            if (skip_to_lines(name, text, j)) {
                std::size_t k = j;
                if (const std::optional<std::string_view> inside = read_group(text, k)) {
                    flush(start);
                    append_piece(out, lines_rtf(*inside, hooks, depth + 1));
                    at = plain = k;
                    last_command = std::string_view::npos;
                    continue;
                }
            }
            // A one-character name that is no letter, as in \& or \%, is an escaped character and
            // takes no argument, so a group after it counts as a group of its own.
            last_command = (name.size() > 1 || (name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z'))
                               ? start
                               : std::string_view::npos;
            at = i;
            continue;
        }
        if (text[at] == '{') {
            std::size_t k = at;
            const std::optional<std::string_view> inside = read_group(text, k);
            // A group without a break of its own is jumped over whole and stays in the plain
            // stretch, so the hook sees it together with its command.
            if (inside && has_line_break(*inside)) {
                if (last_command != std::string_view::npos) {
                    // \textbf{a\\b}: the command on each line
                    flush(last_command);
                    const std::string_view command = text.substr(last_command, at - last_command);
                    std::string wrapped;
                    std::size_t line_start = 0;
                    bool first = true;
                    // Runs up to and including the end of the group, which counts as a last break;
                    // otherwise the line after the final "\\" would be lost.
                    for (std::size_t m = 0; m <= inside->size();) {
                        const std::string_view cname = command_at(*inside, m);
                        if (m == inside->size() || is_line_break(cname)) {
                            if (!first) append_line_break(out);
                            first = false;
                            wrapped = std::string(command) + "{" +
                                      std::string(inside->substr(line_start, m - line_start)) + "}";
                            append_piece(out, piece_rtf(wrapped, hooks, depth + 1));
                            if (m == inside->size()) break;
                            skip_token(*inside, m);
                            read_optional(*inside, m);
                            line_start = m;
                            continue;
                        }
                        // Inner groups are passed whole, so a break inside one does not cut the
                        // line and leave its braces unbalanced.
                        if ((*inside)[m] == '{') {
                            std::size_t g = m;
                            read_group(*inside, g);
                            m = g;
                            continue;
                        }
                        skip_token(*inside, m);
                    }
                } else {
                    flush(at);
                    // The RTF braces keep character formatting switched on inside the group from
                    // reaching the text after it.
                    out.rtf += "{";
                    append_piece(out, lines_rtf(*inside, hooks, depth + 1));
                    out.rtf += "}";
                }
                at = plain = k;
                last_command = std::string_view::npos;
                continue;
            }
            at = k;
            continue;
        }
        if (text[at] != ' ' && text[at] != '\t' && text[at] != '\n') last_command = std::string_view::npos;
        skip_token(text, at);
    }
    flush(text.size());
    return out;
}

// Lines of a cell split at its own line breaks, each through piece_rtf.
InlineRtf lines_rtf(std::string_view text, const CellHooks& hooks, int depth) {
    InlineRtf out;
    std::size_t line_start = 0;
    int braces = 0;
    // The end of the text is treated as a last break, which writes the final line. An empty cell
    // gives no output, while a trailing "\\" gives a break with nothing after it.
    for (std::size_t at = 0; at <= text.size();) {
        const std::string_view name = at < text.size() ? command_at(text, at) : std::string_view();
        if (at == text.size() || (braces == 0 && is_line_break(name))) {
            // A line_start above 0 means a break has been passed, so the break is written before
            // each line but the first, empty lines included.
            if (line_start > 0) append_line_break(out);
            const std::string_view line = trim_blanks(text.substr(line_start, at - line_start));
            if (!line.empty()) append_piece(out, piece_rtf(line, hooks, depth));
            if (at == text.size()) break;
            skip_token(text, at);
            // The star and the extra space of a break are dropped: in "a\\[2pt]b" line_start moves
            // to 8, the position of b, so "[2pt]" does not show as text.
            if (at < text.size() && text[at] == '*') ++at;
            read_optional(text, at);
            line_start = std::max<std::size_t>(at, 1);
            continue;
        }
        if (skip_math(text, at)) continue;
        if (name == "begin") {  // a nested environment's rows are not lines of this cell
            skip_token(text, at);
            std::size_t body_end = 0;
            // The environment is kept in one line here, and piece_rtf then unfolds it if it is a
            // nested table.
            at = environment_end(text, at, body_end);
            continue;
        }
        if (text[at] == '{') ++braces;
        if (text[at] == '}' && braces > 0) --braces;
        skip_token(text, at);
    }
    return out;
}

}  // namespace

InlineRtf cell_rtf(std::string_view latex, const CellHooks& hooks) {
    // Without layout a cell is left out only if inert is set and agrees; otherwise it is
    // translated for its numbers and labels, even though nothing is laid out.
    if (!hooks.text || (!hooks.layout && hooks.inert && hooks.inert(latex))) return {};
    return lines_rtf(latex, hooks, 0);
}

InlineRtf cell_piece_rtf(const InlineRtf& piece, std::string_view latex) {
    // Text and width are replaced together below, so that the width describes the characters
    // really written.
    if (piece.in_line) return piece;
    InlineRtf text;
    text.rtf = source_text_rtf(latex);
    text.width = source_text_width(latex);
    return text;
}

ShadeSpec take_cell_color(std::string& latex) {
    ShadeSpec shade;
    int depth = 0;
    for (std::size_t i = 0; i < latex.size(); ++i) {
        const char c = latex[i];
        // A closing brace with no opening one leaves the depth at 0, so a later \cellcolor is
        // still found.
        if (c == '{') ++depth;
        else if (c == '}') depth = depth > 0 ? depth - 1 : 0;
        if (c != '\\' || depth > 0 || latex.compare(i, 10, "\\cellcolor") != 0) {
            // Steps over the character after the backslash too, so "\{" does not change the depth
            // and the second half of "\\" does not start a command.
            if (c == '\\') ++i;   // an escaped brace is no group
            continue;
        }
        std::size_t j = i + 10;
        if (const std::optional<std::string_view> model = read_optional(latex, j)) shade.model = std::string(trim_blanks(*model));
        if (const std::optional<std::string_view> spec = read_group(latex, j)) shade.spec = std::string(trim_blanks(*spec));
        // Cut from the caller's string, so the colour is not met again as text:
        // "\cellcolor[gray]{0.9}x" leaves "x", with model "gray" and spec "0.9".
        latex.erase(i, j - i);
        return shade;
    }
    return shade;
}
