/*
 * Translates formulas into RTF at the scan position. math_gate switches math mode at "$" and hands
 * other positions in a formula to math_table, whose rows either leave a replacement in s.repl and
 * return the count of characters it stands for, or rewrite s.line and return kRewrote. A formula
 * sits in an italic group; upright parts close it and open a new one, as in "}sin{\i ", so one
 * group is left for the closing "$" to end. mathfl_int is shared with the display brackets and
 * outlasts a line.
 */
#include "inline/math_mode.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "inline/rows.h"
#include "inline/symbols.h"
#include "output/fonts.h"
#include "runtime/strings.h"
#include "runtime/tokens.h"
#include "state/options.h"
#include "input/ascii.h"

namespace {

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// "}", the field, "{\i ": a sign set upright between two italic groups.
void append_wrapped(std::string& out, int code) {
    out += '}';
    out += Special_S(code);
    out += "{\\i ";
}

int mathrm_row(Scan& s, const Row&) {
    ArgSpan a = argument_span(s.view(), s.pos);
    if (a.pos == s.pos) {
        std::fprintf(stdout, "%s%s\n", "Error in \\mathrm in: ", s.line.c_str());
        return 0;
    }
    std::string arg(a.text);
    // The argument goes out within the replacement, which is not scanned again, so MathSymb has to
    // work on it here.
    int t = take_int_cells();
    MathSymb(arg, int_cell(t), int_cell(t + 1));
    s.repl.assign("}{");
    s.repl += Tim_S;
    s.repl += Cursiz_S;
    s.repl += lang_S;
    s.repl += ' ';
    s.repl += arg;
    s.repl += "}{\\i ";
    return a.pos - s.pos + 1;
}

int ampersand_row(Scan& s, const Row&) {
    // The character is tested here too, since a plain walk over the table does not look at
    // Row::at.
    if (!eqnfl_int || s.cur() != '&') return 0;
    s.repl.clear();
    return 1;
}

int number_row(Scan& s, const Row&) {
    // A digit right after a letter, as in x2, is not claimed and stays in the italic group.
    if (!is_ascii_digit(s.cur()) || is_ascii_letter(s.at(s.pos - 1))) return 0;
    int end = s.pos;
    while (is_ascii_digit(s.at(end)) || s.at(end) == '.') ++end;
    s.repl.assign("}");
    s.repl.append(s.line, static_cast<std::size_t>(s.pos), static_cast<std::size_t>(end - s.pos));
    s.repl += "{\\i ";
    return end - s.pos;
}

int greek_row(Scan& s, const Row&) {
    const GreekRow* row = match_greek(s.view(), static_cast<std::size_t>(s.pos));
    if (!row) return 0;
    s.repl.clear();
    append_greek(s.repl, *row);
    return static_cast<int>(row->name.size());
}

int parallel_row(Scan& s, const Row& row) {
    s.repl.assign(Special_S(124));
    s.repl += Special_S(124);
    return row.consumed;
}

// Row parameter "NNN" gives the plain field of code NNN, "wNNN" the wrapped one.
int symbol_row(Scan& s, const Row& row) {
    // std::atoi needs a terminated string, so rtf must come from a literal: "w229" is read from
    // its second character as 229.
    s.repl.clear();
    if (row.rtf[0] == 'w')
        append_wrapped(s.repl, std::atoi(row.rtf.data() + 1));
    else
        s.repl.assign(Special_S(std::atoi(row.rtf.data())));
    return row.consumed;
}

int sqrt_row(Scan& s, const Row&) {
    ArgSpan a = argument_span(s.view(), s.pos);
    if (a.pos == s.pos) {
        s.repl.assign("} sqrt{\\i ");
        return 5;
    }
    std::string prefix;
    append_wrapped(prefix, 214);
    std::string rebuilt(s.line, 0, static_cast<std::size_t>(s.pos));
    rebuilt += prefix;
    rebuilt += a.text;
    rebuilt.append(s.line, static_cast<std::size_t>(a.pos) + 1, std::string::npos);
    s.line.swap(rebuilt);
    // Stops on the last character of the prefix; run_scan then steps to the first of the argument,
    // which is still translated, while the finished field is not scanned.
    s.pos += static_cast<int>(prefix.size()) - 1;
    return kRewrote;
}

// Brackets a fraction part that holds several terms and is no plain number.
void bracket_term(std::string& t) {
    gulix(t);
    int count = 0;
    CountVariables(t, count);
    // Blanks and signs raise the count: x+y gives 2 and becomes (x+y), while xy gives 1 and stays
    // bare.
    if (count > 1 && t != MID_S(STR_S(VAL(t.c_str())), 2, 1025)) t = "(" + t + ")";
}

int frac_row(Scan& s, const Row&) {
    ArgSpan num = argument_span(s.view(), s.pos);
    // The second argument is sought from the end of the first. Without a first, den repeats num,
    // and the test below catches both cases.
    ArgSpan den = num.pos == s.pos ? num : argument_span(s.view(), num.pos);
    if (num.pos == s.pos || den.pos == num.pos) {
        s.repl.assign("} frac{\\i ");
        return 5;
    }
    std::string a(num.text), b(den.text);
    bracket_term(a);
    bracket_term(b);
    std::string rebuilt(s.line, 0, static_cast<std::size_t>(s.pos));
    rebuilt += a;
    rebuilt += '/';
    rebuilt += b;
    rebuilt.append(s.line, static_cast<std::size_t>(den.pos) + 1, std::string::npos);
    s.line.swap(rebuilt);
    // One step back because run_scan adds one: the scan resumes at the first character put in, so
    // both parts are still translated. \frac{x+y}{2} is (x+y)/2 at this point.
    s.pos -= 1;
    return kRewrote;
}

int nonumber_row(Scan& s, const Row& row) {
    nonumb_int = 1;
    s.repl.clear();
    return row.consumed;
}

// Formula commands, tried in this order.
const Row math_rows[] = {
    {"\\mathrm", 0, "", mathrm_row},
    {"", 0, "", ampersand_row, "&"},
    {"", 0, "", number_row, "0123456789"},
    {"", 0, "", greek_row, "\\"},
    {"\\parallel", 9, "", parallel_row},
    {"\\mid", 4, "124", symbol_row},
    {"\\sinh", 5, "}sinh{\\i "},
    {"\\cosh", 5, "}cosh{\\i "},
    {"\\tanh", 5, "}tanh{\\i "},
    {"\\sin", 4, "}sin{\\i "},
    {"\\cos", 4, "}cos{\\i "},
    {"\\exp", 4, "}exp{\\i "},
    {"\\log", 4, "}log{\\i "},
    {"\\ln", 3, "}ln{\\i "},
    {"\\tan", 4, "}tan{\\i "},
    {"\\arcsin", 7, "}arcsin{\\i "},
    {"\\arccos", 7, "}arccos{\\i "},
    {"\\arctan", 7, "}arctan{\\i "},
    {"\\sqrt", 0, "", sqrt_row},
    {"\\frac", 0, "", frac_row},
    {"\\nonumber", 9, "", nonumber_row},
    {"\\int", 4, "242", symbol_row},
    {"\\sum", 4, "w229", symbol_row},
    {"\\prod", 5, "w213", symbol_row},
    {"\\rightarrow", 11, "w174", symbol_row},
    {"\\leftarrow", 10, "w172", symbol_row},
    {"\\Rightarrow", 11, "222", symbol_row},
    {"\\Leftarrow", 10, "220", symbol_row},
    {"\\Leftrightarrow", 15, "219", symbol_row},
    {"\\equiv", 6, "186", symbol_row},
    {"\\geq", 4, "w179", symbol_row},
    {"\\leq", 4, "w163", symbol_row},
    {"\\times", 6, "w180", symbol_row},
    {"\\propto", 7, "w181", symbol_row},
    {"\\partial", 8, "w182", symbol_row},
    {"\\bullet", 7, "w183", symbol_row},
    {"\\forall", 7, "w34", symbol_row},
    {"\\exists", 7, "w36", symbol_row},
    {"\\Box", 4, "w127", symbol_row},
    {"\\nabla", 6, "w209", symbol_row},
    {"\\surd", 5, "w214", symbol_row},
    {"\\cdot", 5, "w215", symbol_row},
    {"\\left", 5, " "},
    {"\\right", 6, " "},
};
// Literals match as prefixes, so the longer one must stand first in the rows: with \sin before
// \sinh, the latter would give "}sin{\i h".
const RowTable math_table(math_rows);

}  // namespace

void CountVariables(const std::string& text, int& count) {
    if (text.empty()) {
        count = 0;
        return;
    }
    count = 1;
    // Blanks around a sign count as well: "a + b" gives 4.
    for (char c : text)
        if (c == ' ' || c == '+' || c == '-') ++count;
}

int math_gate(Scan& s) {
    if (!mathfl_int) {
        if (s.cur() != '$') return 0;
        mathfl_int = 1;
        s.repl.assign("{\\i");
        s.repl += Curfnt_S;
        s.repl += ' ';
        return 1;
    }
    if (s.cur() == '$') {
        mathfl_int = 0;
        s.repl.assign("}");
        return 1;
    }
    char c = s.cur();
    // The rows begin with "\", "&" or a digit. A row for another character needs this test
    // widened, and the engine's Triggers if it is not listed there.
    if (!plain_scan_fl && c != '\\' && c != '&' && !is_ascii_digit(c)) return 0;
    return math_table.match(s);
}
