#include "inline/commands.h"

#include "inline/reader_words.h"
#include "inline/rows.h"
#include "inline/spacing.h"
#include "inline/symbols.h"
#include "output/fonts.h"
#include "runtime/strings.h"
#include "runtime/tokens.h"
#include "state/numbering.h"
#include "state/options.h"
#include "input/ascii.h"

namespace {


int verb_row(Scan& s, const Row&) {
    if (s.pos + 5 >= s.size()) return 0;      // no delimiter after \verb: left as text
    verbc = s.at(s.pos + 5);
    verbfl_int = 1;
    s.repl.assign("{\\f21\\fs");
    s.repl += Cursiz_S;
    s.repl += lang_S;
    s.repl += ' ';
    return 6;
}

int ref_row(Scan& s, const Row&) {
    if (Pass_int != 2) return 0;
    ArgSpan a = argument_span(s.view(), s.pos);
    FixedStr key;
    copy_fixed(key, a.text);
    std::string_view number = lookup_label(key);
    s.repl.clear();
    if (number.size() >= 3) s.repl.assign(number.substr(2, number.size() - 3));
    return a.pos - s.pos + 1;
}

int display_open_row(Scan& s, const Row&) {
    mathfl_int = 1;
    s.repl.assign("{\\par\\par \\i");
    s.repl += Curfnt_S;
    s.repl += ' ';
    return 2;
}

int display_close_row(Scan& s, const Row& row) {
    mathfl_int = 0;
    s.repl.assign(row.rtf);
    return row.consumed;
}

const Row backslash_rows_before_sizes[] = {
    {"\\backslash ", 11, "\\\\"},
    {"\\verb", 0, "", verb_row},
    {"\\ref", 0, "", ref_row},
};
const RowTable before_sizes_table(backslash_rows_before_sizes);

const Row backslash_rows_after_sizes[] = {
    {"\\[", 0, "", display_open_row},
    {"\\]", 2, "\\par\\par } ", display_close_row},
};
const RowTable after_sizes_table(backslash_rows_after_sizes);

int center_row(Scan& s, const Row& row) {
    s.repl.assign(row.rtf);
    s.repl += Curfnt_S;
    return row.consumed;
}

// The script counts as a number when its decimal value is not zero or it
// begins with "0". Read as a decimal number, words such as inf or nan are
// 0 and a hexadecimal 0x1 stops after its "0".
bool numeric_script(const std::string& script) {
    std::size_t i = script.find_first_not_of(" \t\n\v\f\r");
    if (i != std::string::npos && (script[i] == '+' || script[i] == '-')) ++i;
    const bool decimal = i < script.size() && (is_ascii_digit(script[i]) || script[i] == '.');
    const bool hex = decimal && script[i] == '0' && i + 1 < script.size() &&
                     (script[i + 1] == 'x' || script[i + 1] == 'X');
    return (decimal && !hex && VAL(script.c_str()) != 0) || (!script.empty() && script[0] == '0');
}

// Sub- or superscript: the word before the operator is kept, the script is
// set in the current font as \sub or \super.
int script_row(Scan& s, const Row&) {
    char op = s.cur();
    if ((op != '^' && op != '_') || !(mathfl_int || eqfl_int)) return 0;
    const int p = s.pos;
    int k = p - 1;
    while (k > 0 && s.at(k) != ' ') --k;
    std::string base(s.line, static_cast<std::size_t>(k + 1), static_cast<std::size_t>(p - 1 - k));
    int end;
    std::string script;
    const int len = s.size();
    if (s.at(p + 1) == '{') {
        int count = 1;
        int m = p + 2;
        for (; m < len; ++m) {
            if (s.at(m) == '{') ++count;
            else if (s.at(m) == '}' && --count == 0) break;
        }
        if (m < len) {
            script.assign(s.line, static_cast<std::size_t>(p + 2), static_cast<std::size_t>(m - p - 2));
            end = m;
        } else {
            if (len - 1 > p + 2)
                script.assign(s.line, static_cast<std::size_t>(p + 2), static_cast<std::size_t>(len - 1 - (p + 2)));
            end = len - 1;
        }
    } else if (p + 1 < len) {
        script.assign(1, s.at(p + 1));
        end = p + 1;
    } else {
        end = p;                                  // the operator ends the line: empty script
    }
    int t = take_int_cells();
    MathSymb(script, int_cell(t), int_cell(t + 1));
    const char* command = op == '_' ? "\\sub " : "\\super ";
    const bool number = numeric_script(script);
    s.repl.assign(base);
    s.repl += number ? "}{" : "{";
    s.repl += Curfnt_S;
    s.repl += command;
    s.repl += script;
    s.repl += number ? "}{\\i " : "}";
    s.pos = k + 1;
    return end - k;
}

// Through the first "}" at the given offset or later; only the command word
// when the line holds no such "}".
int through_brace_row(Scan& s, const Row& row) {
    const int from = s.pos + row.consumed;
    std::size_t close = s.line.find('}', static_cast<std::size_t>(from < s.size() ? from : s.size()));
    s.repl.assign(row.rtf);
    if (close == std::string::npos) return static_cast<int>(row.text.size());
    return static_cast<int>(close) - s.pos + 1;
}

// A command word that RTF readers would obey by skipping text is written as
// nothing, as a reader treats a word it does not know; its arguments stay
// and show as text. The word is judged by its whole name, as RTF reads it.
int reader_word_row(Scan& s, const Row&) {
    if (s.cur() != '\\') return 0;
    const auto from = static_cast<std::size_t>(s.pos + 1);
    if (from >= s.line.size()) return 0;
    const std::size_t length = reader_word_at(std::string_view(s.line).substr(from));
    if (length == 0) return 0;
    s.repl.clear();
    return static_cast<int>(length) + 1;
}

const Row other_rows[] = {
    {"\\noindent", 9, " "},
    {"\\pagebreak", 10, "\\page"},
    {"\\newpage", 8, "\\page"},
    {"\\linebreak", 10, "\\par "},
    {"\\newline", 8, "\\par "},
    {"\\footnote", 9, " "},
    {"\\begin{center}", 14, "\\par \\pard \\qc\\widctlpar {", center_row},
    {"\\end{center}", 12, "\\par } \\pard \\qj\\widctlpar"},
    {"", 0, "", script_row, "^_"},
    {"\\sloppy", 8, " ", through_brace_row},
    {"\\begin", 7, " ", through_brace_row},
    {"\\end{document}", 14, " "},
    {"\\end", 5, " ", through_brace_row},
    {"", 0, "", reader_word_row, "\\"},
};
const RowTable other_table(other_rows);

}  // namespace

int backslash_handlers(Scan& s) {
    int n = before_sizes_table.match(s);
    if (n) return n;
    n = size_style_handlers(s);
    if (n) return n;
    return after_sizes_table.match(s);
}

int other_handlers(Scan& s) {
    char c = s.cur();
    if (!plain_scan_fl && c != '\\' && c != '^' && c != '_') return 0;
    return other_table.match(s);
}
