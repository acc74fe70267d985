#include "extended/programming/conditionals.h"

#include <array>
#include <cstdio>

#include "extended/engine/document.h"
#include "extended/engine/handler_args.h"
#include "extended/engine/macro_call.h"
#include "extended/engine/run_date.h"
#include "extended/engine/setup_commands.h"
#include "extended/programming/tex_state.h"
#include "extended/structure/counters.h"
#include "extended/structure/list_items.h"
#include "extended/units/length_twips.h"
#include "input/macros.h"
#include "input/safe_path.h"
#include "rtf/counter_style.h"
#include "input/ascii.h"

namespace {

int unended = 0;   // conditionals without \fi read again in this pass

constexpr int kNumberSteps = 64;   // tokens (expansions among them) one number may take


// The primitive conditionals TeX counts when it skips text.
constexpr std::array<std::string_view, 20> kPrimitives = {
    "if",      "ifcase",  "ifcat",   "ifcsname", "ifdefined", "ifdim",  "ifeof",  "iffalse",  "iffontchar", "ifhbox",
    "ifhmode", "ifincsname", "ifinner", "ifmmode", "ifnum",   "ifodd",  "iftrue", "ifvbox",  "ifvmode",    "ifvoid",
};
// Names that begin with "if" but are macros taking their branches as
// arguments: TeX does not count them when it skips.
constexpr std::array<std::string_view, 46> kBranchMacros = {
    "ifblank",      "ifbool",        "ifboolexpe",   "ifboolexpr",     "ifcscounter",   "ifcsdef",
    "ifcsdimen",    "ifcsempty",     "ifcsequal",    "ifcslength",     "ifcsmacro",     "ifcsparam",
    "ifcsprefix",   "ifcsprotected", "ifcsstring",   "ifcsundef",      "ifcsvoid",      "ifdef",
    "ifdefcounter", "ifdefdimen",    "ifdefempty",   "ifdefequal",     "ifdeflength",   "ifdefmacro",
    "ifdefparam",   "ifdefprefix",   "ifdefprotected", "ifdefstring",  "ifdefvoid",     "ifdimcomp",
    "ifdimequal",   "ifdimgreater",  "ifdimless",    "ifinlist",       "ifinlistcs",    "iflanguage",
    "ifltxcounter", "ifnumcomp",     "ifnumequal",   "ifnumgreater",   "ifnumless",     "ifnumodd",
    "ifstrempty",   "ifstrequal",    "ifthenelse",   "iftoggle",
};
template <std::size_t N>
bool among(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::string_view n : names)
        if (n == name) return true;
    return false;
}

// The token's source, to be read again: a command word ends with a blank,
// and an "@" of its name is marked so that it stays part of it.
std::string source_of(const Token& k) {
    switch (k.type) {
        case Tok::command: {
            std::string s = "\\";
            for (char c : k.text) s += c == '@' ? kAtMark : c;
            const char first = k.text.empty() ? ' ' : k.text[0];
            if ((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') || first == '@') s += ' ';
            return s;
        }
        case Tok::text: return k.text;
        case Tok::space: return " ";
        case Tok::par: return "\n\n";
        case Tok::open: return "{";
        case Tok::close: return "}";
        case Tok::math: return "$";
        case Tok::align: return "&";
        case Tok::sup: return "^";
        case Tok::sub: return "_";
        case Tok::tie: return "~";
        case Tok::param: return "#";
        case Tok::end: break;
    }
    return {};
}

Token take(Tokenizer& k) { return k.next(); }

// One token, a run of text cut to its first character (the rest is read again).
Token take_one(Tokenizer& k) {
    Token x = k.next();
    if (x.type == Tok::text && !x.text.empty()) {
        std::size_t n = 1;
        while (n < x.text.size() && (static_cast<unsigned char>(x.text[n]) & 0xc0) == 0x80) ++n;
        if (n < x.text.size()) {
            k.stream().unread(x.text.substr(n));
            x.text.resize(n);
        }
    }
    return x;
}
void give_back(Tokenizer& k, const Token& x) { k.stream().unread(source_of(x)); }

Token take_nonblank(Tokenizer& k) {
    for (int guard = 0; guard < kNumberSteps; ++guard) {
        Token x = take(k);
        if (x.type != Tok::space) return x;
    }
    return Token{};
}

// Where skipping a branch stopped.
enum class Stop { fi, else_branch, or_branch, end };

// Skips tokens, unexpanded, to the \fi of the conditional (or its \else or
// \or at the same depth, when asked). A conditional left without \fi would
// take the rest of the document: its text is read again instead, as if the
// condition held, with one warning.
Stop skip_branch(Translator& t, bool at_else, bool at_or) {
    int depth = 0;
    std::string skipped;
    bool kept = true;
    for (;;) {
        const Token& k = t.tok.next();
        if (k.type == Tok::end) break;
        if (kept) {
            if (skipped.size() < kSkippedKept) skipped += source_of(k);
            else kept = false;
        }
        if (k.type != Tok::command) continue;
        if (k.text == "fi") {
            if (depth == 0) return Stop::fi;
            --depth;
        } else if (opens_conditional(k.text, t.tok.stream().peek())) {
            ++depth;
        } else if (depth == 0 && at_else && k.text == "else") {
            return Stop::else_branch;
        } else if (depth == 0 && at_or && k.text == "or") {
            return Stop::or_branch;
        }
    }
    if (unended == 0) std::fprintf(stdout, "Warning: a conditional has no \\fi; its text is kept\n");
    ++unended;
    if (kept) t.tok.stream().unread(std::move(skipped));
    return Stop::end;
}

// Runs the branch a condition picks: true goes on reading; false skips to
// the \else (reading what follows it) or the \fi.
void branch(Translator& t, bool condition) {
    if (condition || unended >= kUnendedMax) return;
    skip_branch(t, true, false);
}

// --- numbers ----------------------------------------------------------------

// Digits in a base at the stream, after the first (already taken, as value).
long more_digits(CharStream& in, long value, int base) {
    for (int c = in.peek();; c = in.peek()) {
        int d = -1;
        if (is_ascii_digit(c)) d = c - '0';
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0 || d >= base) break;
        in.get();
        value = clamp_number(value * base + d);
    }
    if (in.peek() == ' ') in.get();   // one blank ends a number and goes with it
    return value;
}

// Values LaTeX keeps in constants of its own.
bool latex_constant(std::string_view name, long& v) {
    static constexpr std::pair<std::string_view, long> kConstants[] = {
        {"z@", 0}, {"@ne", 1}, {"tw@", 2}, {"thr@@", 3}, {"sixt@@n", 16}, {"@cclv", 255}, {"@cclvi", 256},
        {"@m", 1000}, {"@M", 10000}, {"@MM", 20000}, {"m@ne", -1}, {"maxdimen", 1073741823},
    };
    for (const auto& [n, value] : kConstants)
        if (n == name) {
            v = value;
            return true;
        }
    return false;
}

// A TeX number at the reader: an optional sign, then digits (or 'octal,
// "hex, `character), \value{counter}, a register, \year and its like, or a
// macro that expands to one. False, with what stood there left, when none
// is there. Digits are read as characters: the tokenizer gives text in runs.
bool read_number(Tokenizer& k, long& out) {
    CharStream& in = k.stream();
    bool negative = false;
    for (int step = 0; step < kNumberSteps; ++step) {
        const int c = in.peek();
        if (c == ' ' || c == '\n' || c == '\t' || c == '+' || c == '-') {
            in.get();
            if (c == '-') negative = !negative;
            continue;
        }
        long v = 0;
        bool known = true;
        if (is_ascii_digit(c)) {
            in.get();
            v = more_digits(in, c - '0', 10);
        } else if (c == '\'' || c == '"') {
            in.get();
            v = more_digits(in, 0, c == '\'' ? 8 : 16);
        } else if (c == '`') {
            in.get();
            int ch = in.get();
            if (ch == '\\') ch = in.get();
            v = ch < 0 ? 0 : ch;
            if (in.peek() == ' ') in.get();
        } else if (c == '\\') {
            const Token x = take(k);
            const std::string& n = x.text;
            if (x.type != Tok::command) return false;
            if (n == "the" || n == "number" || n == "numexpr" || n == "relax") continue;
            if (n == "value") {
                bool cut = false;
                v = counter_value(trimmed(k.read_argument(kArgMax, cut)), known);
            } else if (n == "year" || n == "month" || n == "day") {
                v = date_part(n);
            } else if (n.size() > 2 && n.compare(0, 2, "c@") == 0) {
                v = counter_value(std::string_view(n).substr(2), known);
            } else if (is_register(n)) {
                v = register_value(n);
            } else if (latex_constant(n, v)) {
            } else if (expand_macro_in(k, n)) {
                continue;
            } else {
                give_back(k, x);
                return false;
            }
        } else {
            return false;
        }
        out = negative ? -v : v;
        return true;
    }
    return false;
}

// A number from a source text (an argument): 0 when it holds none.
long number_in(std::string_view src, bool at_letter) {
    CharStream s(nullptr);
    s.unread(std::string(src));
    Tokenizer k(s);
    k.at_letter = at_letter;
    long v = 0;
    return read_number(k, v) ? v : 0;
}

// "<", "=" or ">" after blanks; 0 when none.
char read_relation(Tokenizer& k) {
    CharStream& in = k.stream();
    while (in.peek() == ' ' || in.peek() == '\n') in.get();
    const int c = in.peek();
    if (c != '<' && c != '=' && c != '>') return 0;
    in.get();
    return static_cast<char>(c);
}

bool compare(long a, char rel, long b) { return rel == '<' ? a < b : rel == '>' ? a > b : a == b; }

// A TeX dimension at the reader, as source text: a number with its unit,
// or a length command (with a factor before it).
std::string read_dimension(Tokenizer& k) {
    std::string src;
    CharStream& in = k.stream();
    while (in.peek() == ' ') in.get();
    for (int c = in.peek(); c == '-' || c == '+' || c == '.' || c == ',' || is_ascii_digit(c); c = in.peek()) {
        in.get();
        src += c == ',' ? '.' : static_cast<char>(c);
    }
    while (in.peek() == ' ') in.get();
    if (in.peek() == '\\') {
        const Token x = take(k);
        return src + source_of(x);
    }
    for (int i = 0; i < 2; ++i) {
        const int c = in.peek();
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) break;
        src += static_cast<char>(in.get());
    }
    return src;
}

// --- what a name means, for \ifx and \ifdefined ----------------------------

// TeX's meaning of a token as far as this translator knows it: equal
// meanings make \ifx true.
std::string meaning(const Translator& t, const Token& x) {
    if (x.type != Tok::command) return "c" + std::to_string(static_cast<int>(x.type)) + x.text;
    const std::string& n = x.text;
    if (const Macro* m = find_macro(n)) {
        // \let\a\b keeps \b as the body: \a means what \b means.
        if (m->params == 0 && !m->has_default && m->body.size() > 1 && m->body[0] == '\\' &&
            m->body.find_first_of(" {}\\", 1) == std::string::npos && !find_macro(m->body.substr(1))) {
            Token b;
            b.type = Tok::command;
            b.text = m->body.substr(1);
            if (b.text != n) return meaning(t, b);
        }
        return "m" + std::to_string(m->params) + (m->has_default ? "[" + m->default_arg + "]" : "") + m->pattern + ":" +
               m->body;
    }
    if (n == "empty" || n == "@empty") return "m0:";
    if (n == "undefined" || n == "@undefined") return "u";
    if (t.known_command(n) || setup_command_args(n) >= 0 || is_register(n) || opens_conditional(n) ||
        n == "relax" || n == "else" || n == "fi" || n == "or")
        return "p" + n;
    return "u";   // undefined: every undefined name means the same
}

bool is_defined(const Translator& t, std::string_view name) {
    Token x;
    x.type = Tok::command;
    x.text = std::string(name);
    return meaning(t, x) != "u";
}

// The name between \csname (taken) and \endcsname, its macros expanded.
std::string read_csname(Tokenizer& k) {
    std::string name;
    for (int step = 0; step < 4 * kNumberSteps && name.size() < 256; ++step) {
        Token x = take(k);
        if (x.type == Tok::end) break;
        if (x.type == Tok::command) {
            if (x.text == "endcsname") break;
            if (expand_macro_in(k, x.text)) continue;
            if (x.text == "string" || x.text == "relax") continue;
            name += x.text;   // an unexpandable word in a name: TeX would stop; its letters are kept
            continue;
        }
        if (x.type == Tok::space) name += ' ';
        else name += source_of(x);
    }
    return name;
}

// --- the conditionals ---------------------------------------------------------

// The switch of \iffoo: "foo"; "" when the name is none.
std::string_view switch_of(std::string_view name) {
    return name.size() > 2 && name.substr(0, 2) == "if" ? name.substr(2) : std::string_view();
}

// The value of an \if... that no \newif of the document made: the engine's
// switches as pdfLaTeX sets them, anything else false (a \newif starts so).
bool engine_switch(std::string_view s) {
    return s == "pdf" || s == "PDFTeX" || s == "pdftex" || s == "pdfTeX";
}

bool evaluate(Translator& t, std::string_view name) {
    Tokenizer& k = t.tok;
    if (name == "iftrue") return true;
    if (name == "iffalse") return false;
    if (name == "ifx") {
        const Token a = take_one(k);
        const Token b = take_one(k);
        return meaning(t, a) == meaning(t, b);
    }
    if (name == "if" || name == "ifcat") {
        // Character codes (or categories) of the next two tokens, macros expanded.
        Token a, b;
        for (Token* x : {&a, &b})
            for (int step = 0; step < kNumberSteps; ++step) {
                *x = take_one(k);
                if (x->type != Tok::command || !expand_macro_in(k, x->text)) break;
            }
        if (a.type == Tok::command || b.type == Tok::command) return a.type == b.type;
        if (name == "if") return a.type == b.type && a.text == b.text;
        const auto letter = [](const Token& x) {
            return x.type == Tok::text && x.text.size() == 1 &&
                   ((x.text[0] >= 'a' && x.text[0] <= 'z') || (x.text[0] >= 'A' && x.text[0] <= 'Z'));
        };
        return a.type == b.type && letter(a) == letter(b);
    }
    if (name == "ifnum") {
        long a = 0, b = 0;
        read_number(k, a);
        const char rel = read_relation(k);
        read_number(k, b);
        return rel != 0 && compare(a, rel, b);
    }
    if (name == "ifodd") {
        long a = 0;
        read_number(k, a);
        return a % 2 != 0;
    }
    if (name == "ifdim") {
        const auto a = length_twips(read_dimension(k));
        const char rel = read_relation(k);
        const auto b = length_twips(read_dimension(k));
        return a && b && rel != 0 && compare(*a, rel, *b);
    }
    if (name == "ifdefined") {
        const Token x = take(k);
        return x.type != Tok::command || meaning(t, x) != "u";
    }
    if (name == "ifcsname") return is_defined(t, read_csname(k));
    if (name == "ifmmode" || name == "ifinner") return false;
    if (name == "ifvmode") return !t.in_para;
    if (name == "ifhmode") return t.in_para;
    if (name == "ifvoid" || name == "ifhbox" || name == "ifvbox" || name == "ifeof") {
        long n = 0;
        read_number(k, n);
        return name == "ifvoid" || name == "ifeof";   // no box is filled, no file open
    }
    if (name == "iffontchar") {
        take(k);
        long n = 0;
        read_number(k, n);
        return true;
    }
    const std::string_view s = switch_of(name);
    bool known = false;
    const bool value = switch_value(s, known);
    return known ? value : engine_switch(s);
}

void run_conditional(Translator& t, std::string_view name, bool negate) {
    if (name == "ifcase") {
        long n = 0;
        read_number(t.tok, n);
        if (unended >= kUnendedMax) return;
        // Case n is the text after the n-th \or; \else takes any other.
        for (long at = 0; at < n || n < 0;) {
            const Stop stop = skip_branch(t, true, true);
            if (stop == Stop::or_branch && n >= 0) {
                ++at;
                continue;
            }
            if (stop == Stop::or_branch) continue;
            return;   // \else, \fi or the end
        }
        return;
    }
    const bool v = evaluate(t, name);
    branch(t, v != negate);
}

// The test of an \ifthenelse, read from its own tokenizer.
class IfThenTest {
public:
    IfThenTest(const Translator& t, Tokenizer& k, bool at_letter) : t_(t), k_(k), at_letter_(at_letter) {}
    bool any() {
        bool v = all();
        while (next_is("OR") || next_is("or")) {
            const bool w = all();
            v = v || w;
        }
        return v;
    }

private:
    const Translator& t_;
    Tokenizer& k_;
    bool at_letter_;
    int depth_ = 0;

    bool next_is(std::string_view word) {
        Token x = take_nonblank(k_);
        if (x.type == Tok::command && x.text == word) return true;
        give_back(k_, x);
        return false;
    }
    bool all() {
        bool v = one();
        while (next_is("AND")) {
            const bool w = one();
            v = v && w;
        }
        return v;
    }
    std::string arg() {
        bool cut = false;
        return k_.read_argument(kArgMax, cut);
    }
    bool one() {
        if (next_is("NOT")) return !one();
        if (next_is("(")) {
            bool v = false;
            if (++depth_ < 32) v = any();
            --depth_;
            next_is(")");
            return v;
        }
        Token x = take_nonblank(k_);
        if (x.type == Tok::command) {
            const std::string& n = x.text;
            if (n == "equal") {
                const std::string a = trimmed(expand_macros_in(arg(), kArgMax));
                return a == trimmed(expand_macros_in(arg(), kArgMax));
            }
            if (n == "boolean") {
                bool known = false;
                return switch_value(trimmed(arg()), known);
            }
            if (n == "isodd") return number_in(arg(), at_letter_) % 2 != 0;
            if (n == "isundefined") return !is_defined(t_, macro_name(arg()));
            if (n == "isnamedefined") return is_defined(t_, trimmed(arg()));
            if (n == "lengthtest") {
                CharStream s(nullptr);
                s.unread(arg());
                Tokenizer k(s);
                const auto a = length_twips(read_dimension(k));
                const char rel = read_relation(k);
                const auto b = length_twips(read_dimension(k));
                return a && b && rel != 0 && compare(*a, rel, *b);
            }
        }
        give_back(k_, x);
        long a = 0, b = 0;
        if (!read_number(k_, a)) return false;
        const char rel = read_relation(k_);
        read_number(k_, b);
        return rel != 0 && compare(a, rel, b);
    }
};

// Puts the branch a test picked where the test stood.
void take_branches(Translator& t, bool condition) {
    const std::string yes = argument(t, kMacroBodyMax);
    const std::string no = argument(t, kMacroBodyMax);
    t.tok.stream().push_expansion(condition ? yes : no);
}

std::string without_blanks(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n') out += c;
    return out;
}

}  // namespace

bool opens_conditional(std::string_view name, int next) {
    if (name.size() < 2 || name.substr(0, 2) != "if") return false;
    if (among(kPrimitives, name)) return true;
    bool known = false;
    switch_value(switch_of(name), known);
    if (known) return true;
    // An \if... the document did not define is a switch of a package it
    // loads (\ifpdf), unless it is a package's test, which takes its
    // branches as arguments: one of those named above, or any followed by "{".
    return !among(kBranchMacros, name) && !find_macro(name) && next != '{';
}

bool run_programming_name(Translator& t, const std::string& name) {
    if (!among(kPrimitives, name) && opens_conditional(name, t.tok.stream().peek())) {
        run_conditional(t, name, false);
        return true;
    }
    for (std::string_view suffix : {std::string_view("true"), std::string_view("false")}) {
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string_view s = std::string_view(name).substr(0, name.size() - suffix.size());
        bool known = false;
        switch_value(s, known);
        if (!known) continue;
        set_switch(s, suffix == "true");
        return true;
    }
    if (is_register(name)) {
        // \foo=5, \foo 5
        CharStream& in = t.tok.stream();
        while (in.peek() == ' ') in.get();
        if (in.peek() == '=') in.get();
        long v = 0;
        if (read_number(t.tok, v)) set_register(name, v);
        return true;
    }
    if (name.size() > 3 && name.compare(0, 3, "the") == 0 && is_document_counter(std::string_view(name).substr(3))) {
        bool known = false;
        t.put_text(std::to_string(counter_value(std::string_view(name).substr(3), known)));
        return true;
    }
    return false;
}

void h_if(Translator& t, const Command& c) { run_conditional(t, c.name, false); }

void h_unless(Translator& t, const Command&) {
    const Token x = take_nonblank(t.tok);
    if (x.type == Tok::command && opens_conditional(x.text) && x.text != "ifcase") return run_conditional(t, x.text, true);
    give_back(t.tok, x);
}

void h_else_or(Translator& t, const Command&) {
    // The branch that ran ends here: what follows, to the \fi, is skipped.
    if (unended < kUnendedMax) skip_branch(t, false, false);
}

void h_fi(Translator&, const Command&) {}

void h_newif(Translator& t, const Command&) {
    const Token x = take_nonblank(t.tok);
    const std::string_view s = x.type == Tok::command ? switch_of(x.text) : std::string_view();
    if (s.empty()) return give_back(t.tok, x);
    new_switch(s);
}

void h_ifthenelse(Translator& t, const Command&) {
    CharStream s(nullptr);
    s.unread(argument(t, kArgMax));
    Tokenizer k(s);
    k.at_letter = t.tok.at_letter;
    IfThenTest test(t, k, t.tok.at_letter);
    take_branches(t, test.any());
}

void h_branch_test(Translator& t, const Command& c) {
    const std::string_view n = c.name;
    const std::string a = argument(t, kArgMax);
    bool v = false;
    bool known = false;
    if (n == "ifstrequal") {
        v = a == argument(t, kArgMax);
    } else if (n == "ifstrempty") {
        v = a.empty();
    } else if (n == "ifblank") {
        v = without_blanks(a).empty();
    } else if (n == "ifdef" || n == "ifundef" || n == "ifcsdef" || n == "ifcsundef" || n == "@ifundefined") {
        const std::string name = n == "ifdef" || n == "ifundef" ? macro_name(a) : trimmed(a);
        v = is_defined(t, name) == (n == "ifdef" || n == "ifcsdef");
    } else if (n == "ifdefempty" || n == "ifcsempty" || n == "ifdefvoid" || n == "ifcsvoid") {
        const std::string name = n == "ifdefempty" || n == "ifdefvoid" ? macro_name(a) : trimmed(a);
        const Macro* m = find_macro(name);
        v = m ? m->params == 0 && without_blanks(m->body).empty() : (n == "ifdefvoid" || n == "ifcsvoid") && !is_defined(t, name);
    } else if (n == "ifdefstring" || n == "ifcsstring") {
        const Macro* m = find_macro(n == "ifdefstring" ? macro_name(a) : trimmed(a));
        const std::string s = argument(t, kArgMax);
        v = m && m->body == s;
    } else if (n == "ifbool" || n == "notbool") {
        v = switch_value(trimmed(a), known) == (n == "ifbool");
    } else if (n == "iftoggle" || n == "nottoggle") {
        v = switch_value(trimmed(a), known, true) == (n == "iftoggle");
    } else if (n == "ifnumcomp") {
        const std::string rel = trimmed(argument(t, 8));
        const long b = number_in(argument(t, kArgMax), t.tok.at_letter);
        v = rel.size() == 1 && compare(number_in(a, t.tok.at_letter), rel[0], b);
    } else if (n == "ifnumequal" || n == "ifnumgreater" || n == "ifnumless") {
        const long b = number_in(argument(t, kArgMax), t.tok.at_letter);
        v = compare(number_in(a, t.tok.at_letter), n == "ifnumequal" ? '=' : n == "ifnumgreater" ? '>' : '<', b);
    } else if (n == "ifnumodd") {
        v = number_in(a, t.tok.at_letter) % 2 != 0;
    } else if (n == "@ifpackageloaded" || n == "@ifclassloaded") {
        v = was_loaded(trimmed(a), n == "@ifclassloaded");
    } else if (n == "IfFileExists") {
        // Only the document's folder is looked in: the installed TeX is not.
        std::string path;
        const std::string name = trimmed(a);
        v = resolve_inside(document_folder(), name, path) == PathVerdict::ok ||
            resolve_inside(document_folder(), name + ".tex", path) == PathVerdict::ok;
    }
    take_branches(t, v);
}

void h_xparse_test(Translator& t, const Command& c) {
    // \IfNoValueTF{#1}{..}{..}, \IfValueT, \IfBooleanF ...: the branches after the test.
    const std::string_view n = c.name;
    const std::string a = trimmed(argument(t, kArgMax));
    bool v = n.starts_with("IfBoolean") ? a == kBooleanTrue
             : n.starts_with("IfNoValue") ? a == kNoValue
                                          : a != kNoValue;
    if (n.ends_with("TF")) return take_branches(t, v);
    const std::string branch = argument(t, kMacroBodyMax);
    if (v == n.ends_with("T")) t.tok.stream().push_expansion(branch);
}

void h_new_bool(Translator& t, const Command& c) {
    const bool toggle = c.name.find("toggle") != std::string_view::npos;
    new_switch(trimmed(argument(t)), toggle);
}

void h_set_bool(Translator& t, const Command& c) {
    const std::string_view n = c.name;
    const bool toggle = n.find("toggle") != std::string_view::npos;
    const std::string name = trimmed(argument(t));
    if (n == "setboolean" || n == "setbool" || n == "settoggle") {
        const std::string value = trimmed(argument(t));
        set_switch(name, value == "true", toggle);
    } else {
        set_switch(name, n.ends_with("true"), toggle);
    }
}

void h_counter_change(Translator& t, const Command& c) {
    const std::string_view n = c.name;
    const std::string name = trimmed(argument(t));
    if (n == "newcounter") {
        std::string within;
        t.tok.read_optional(within, kArgMax);
        new_counter(name);
        return;
    }
    if (n == "setcounter" || n == "addtocounter") {
        const std::string value = trimmed(argument(t));
        const long v = number_in(value, t.tok.at_letter);
        if (n == "addtocounter") {
            if (is_document_counter(name)) add_to_counter(name, v);
            return;
        }
        if (name == "secnumdepth") secnumdepth_int = static_cast<int>(v);
        if (is_document_counter(name)) set_counter(name, v);
        set_list_counter_x(name, value);
        return;
    }
    // \stepcounter, \refstepcounter: a counter of the document counts on;
    // \refstepcounter makes it what a \label after it names.
    if (!is_document_counter(name)) return;
    add_to_counter(name, 1);
    if (n == "refstepcounter") {
        bool known = false;
        current_label_S = std::to_string(counter_value(name, known));
        current_kind_S = name;
    }
}

void h_counter_format(Translator& t, const Command& c) {
    const std::string name = trimmed(argument(t));
    bool known = false;
    const long v = counter_value(name, known);
    const std::string_view n = c.name;
    if (n == "fnsymbol") {
        static constexpr std::string_view kSymbols[] = {"*", "†", "‡", "§", "¶", "‖", "**", "††", "‡‡"};
        if (v >= 1 && v <= 9) t.put_text(kSymbols[v - 1]);
        else t.put_text(std::to_string(v));
        return;
    }
    const CounterStyle style = n == "roman"  ? CounterStyle::roman
                               : n == "Roman" ? CounterStyle::Roman
                               : n == "alph"  ? CounterStyle::alph
                               : n == "Alph"  ? CounterStyle::Alph
                                              : CounterStyle::arabic;
    t.put_text(format_counter(static_cast<int>(v), style));
}

void h_the(Translator& t, const Command& c) {
    const Token x = take_nonblank(t.tok);
    give_back(t.tok, x);
    if (x.type == Tok::command) {
        const std::string& n = x.text;
        long constant = 0;
        // \year and its like show themselves.
        if (n == "year" || n == "month" || n == "day") return;
        const bool number = n == "value" || n.compare(0, 2, "c@") == 0 || is_register(n) || find_macro(n) ||
                            latex_constant(n, constant);
        // \the of a length or a token list shows nothing here.
        if (!number) return;
    }
    long v = 0;
    if (!read_number(t.tok, v)) return;
    if (c.name == "romannumeral") {
        if (v > 0) t.put_text(format_counter(static_cast<int>(v), CounterStyle::roman));
        return;
    }
    t.put_text(std::to_string(v));
}

void h_newcount(Translator& t, const Command&) {
    const Token x = take_nonblank(t.tok);
    if (x.type == Tok::command) new_register(x.text);
    else give_back(t.tok, x);
}

void h_advance(Translator& t, const Command& c) {
    const Token x = take_nonblank(t.tok);
    const bool counter = x.type == Tok::command && x.text.compare(0, 2, "c@") == 0 &&
                         is_document_counter(std::string_view(x.text).substr(2));
    if (x.type != Tok::command || (!is_register(x.text) && !counter)) {
        // \advance of a length or a counter this translator does not keep: its operand goes too.
        if (x.type == Tok::command) read_dimension(t.tok);
        return;
    }
    CharStream& in = t.tok.stream();
    while (in.peek() == ' ') in.get();
    const std::string_view window = in.window();
    if (window.size() >= 2 && window.substr(0, 2) == "by") in.skip(2);
    long v = 0;
    if (!read_number(t.tok, v)) return;
    bool known = false;
    const std::string_view name = counter ? std::string_view(x.text).substr(2) : std::string_view(x.text);
    const long old = counter ? counter_value(name, known) : register_value(name);
    long now = old;
    if (c.name == "advance") now = clamp_number(old + v);
    else if (c.name == "multiply") now = clamp_number(old * v);   // both within TeX's bound: no overflow
    else if (v != 0) now = old / v;
    if (counter) set_counter(name, now);
    else set_register(name, now);
}

void h_global(Translator&, const Command&) { set_global_next(); }

void h_csname(Translator& t, const Command&) {
    // \csname name\endcsname: the command of that name; an undefined one is \relax.
    const std::string name = read_csname(t.tok);
    if (name.empty() || !is_defined(t, name)) return;
    Token x;
    x.type = Tok::command;
    x.text = name;
    t.tok.stream().unread(source_of(x));
}

void h_expandafter(Translator& t, const Command&) {
    // The token after next is expanded once, then the next one is read before it.
    const Token a = take(t.tok);
    if (a.type == Tok::end) return;
    const Token b = take(t.tok);
    if (b.type == Tok::command && b.text == "csname") {
        const std::string name = read_csname(t.tok);
        Token x;
        x.type = Tok::command;
        x.text = name;
        // An undefined name becomes \relax, as TeX makes it.
        t.tok.stream().unread(name.empty() ? std::string("\\relax ") : source_of(x));
    } else if (b.type != Tok::command || !expand_macro_in(t.tok, b.text)) {
        give_back(t.tok, b);
    }
    give_back(t.tok, a);
}

void h_endinput(Translator& t, const Command&) {
    // The file being read ends with the line \endinput stands on.
    const bool here = t.tok.at_line_start();   // the line end after it was read with it
    if (SourceStack* files = t.tok.stream().files()) files->end_after_line(here);
}

void reset_conditionals() { unended = 0; }
