#include "extended/packages/algorithms.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "extended/engine/handler_args.h"
#include "extended/engine/translator.h"
#include "extended/programming/tex_state.h"
#include "extended/reading/source_scan.h"
#include "input/ascii.h"
#include "input/macros.h"

namespace {

constexpr int kIndent = 400;       // twips a block indents its lines
constexpr int kNumberRoom = 500;   // twips of the line numbers before the lines
constexpr int kDepthMax = 20;      // blocks whose lines indent further

// What a command does to the lines.
enum class Does {
    line,         // a new statement: \State
    unnumbered,   // a new line without a number: \Statex
    open,         // a block begins on a new line: keyword, argument, keyword (if c then)
    middle,       // a block goes on: \Else, \ElsIf{c}
    close,        // a block ends on a line of its own: end if
    until,        // \Until{c}: the repeat block ends with its condition
    head,         // \Require, \Ensure: a line of its own, not numbered, keyword and text
    word,         // \Return: a keyword in the line
    statement,    // algorithmic's \RETURN, \PRINT: a new line that begins with a keyword
    comment,      // \Comment{c}: "▷ c"
    call,         // \Call{name}{args}: Name(args)
    function,     // \Function{name}{args}: a block "function Name(args)"
};

struct Row {
    std::string_view name;
    Does does;
    std::string_view before;   // the keyword before the argument (the macro that renews it first)
    std::string_view after;    // the keyword after it
    int args;                  // brace arguments taken
};

// algpseudocode's commands and the algorithmic package's, sorted by name.
constexpr Row kRows[] = {
    {"CALL", Does::call, "", "", 2},
    {"COMMENT", Does::comment, "", "", 1},
    {"Call", Does::call, "", "", 2},
    {"Comment", Does::comment, "", "", 1},
    {"ELSE", Does::middle, "algorithmicelse", "", 0},
    {"ELSIF", Does::middle, "algorithmicelse algorithmicif", "algorithmicthen", 1},
    {"ENDFOR", Does::close, "algorithmicend algorithmicfor", "", 0},
    {"ENDIF", Does::close, "algorithmicend algorithmicif", "", 0},
    {"ENDLOOP", Does::close, "algorithmicend algorithmicloop", "", 0},
    {"ENDWHILE", Does::close, "algorithmicend algorithmicwhile", "", 0},
    {"ENSURE", Does::head, "algorithmicensure", "", 0},
    {"ElsIf", Does::middle, "algorithmicelse algorithmicif", "algorithmicthen", 1},
    {"Else", Does::middle, "algorithmicelse", "", 0},
    {"EndFor", Does::close, "algorithmicend algorithmicfor", "", 0},
    {"EndFunction", Does::close, "algorithmicend algorithmicfunction", "", 0},
    {"EndIf", Does::close, "algorithmicend algorithmicif", "", 0},
    {"EndLoop", Does::close, "algorithmicend algorithmicloop", "", 0},
    {"EndProcedure", Does::close, "algorithmicend algorithmicprocedure", "", 0},
    {"EndWhile", Does::close, "algorithmicend algorithmicwhile", "", 0},
    {"Ensure", Does::head, "algorithmicensure", "", 0},
    {"FOR", Does::open, "algorithmicfor", "algorithmicdo", 1},
    {"FORALL", Does::open, "algorithmicforall", "algorithmicdo", 1},
    {"For", Does::open, "algorithmicfor", "algorithmicdo", 1},
    {"ForAll", Does::open, "algorithmicforall", "algorithmicdo", 1},
    {"Function", Does::function, "algorithmicfunction", "", 2},
    {"IF", Does::open, "algorithmicif", "algorithmicthen", 1},
    {"If", Does::open, "algorithmicif", "algorithmicthen", 1},
    {"LOOP", Does::open, "algorithmicloop", "", 0},
    {"Loop", Does::open, "algorithmicloop", "", 0},
    {"PRINT", Does::statement, "algorithmicprint", "", 0},
    {"Procedure", Does::function, "algorithmicprocedure", "", 2},
    {"REPEAT", Does::open, "algorithmicrepeat", "", 0},
    {"REQUIRE", Does::head, "algorithmicrequire", "", 0},
    {"RETURN", Does::statement, "algorithmicreturn", "", 0},
    {"Repeat", Does::open, "algorithmicrepeat", "", 0},
    {"Require", Does::head, "algorithmicrequire", "", 0},
    {"Return", Does::word, "algorithmicreturn", "", 0},
    {"STATE", Does::line, "", "", 0},
    {"State", Does::line, "", "", 0},
    {"Statex", Does::unnumbered, "", "", 0},
    {"UNTIL", Does::until, "algorithmicuntil", "", 1},
    {"Until", Does::until, "algorithmicuntil", "", 1},
    {"WHILE", Does::open, "algorithmicwhile", "algorithmicdo", 1},
    {"While", Does::open, "algorithmicwhile", "algorithmicdo", 1},
};
static_assert(std::ranges::is_sorted(kRows, {}, &Row::name), "rows are searched by halves");

// The words LaTeX's packages print for their keyword macros.
std::string_view default_word(std::string_view macro) {
    struct Word {
        std::string_view macro, word;
    };
    static constexpr Word kWords[] = {
        {"algorithmicdo", "do"},         {"algorithmicelse", "else"},       {"algorithmicend", "end"},
        {"algorithmicensure", "Ensure:"}, {"algorithmicfor", "for"},         {"algorithmicforall", "for all"},
        {"algorithmicfunction", "function"}, {"algorithmicif", "if"},        {"algorithmicloop", "loop"},
        {"algorithmicprint", "print"},   {"algorithmicprocedure", "procedure"}, {"algorithmicrepeat", "repeat"},
        {"algorithmicrequire", "Require:"}, {"algorithmicreturn", "return"}, {"algorithmicthen", "then"},
        {"algorithmicuntil", "until"},   {"algorithmicwhile", "while"},
    };
    for (const Word& w : kWords)
        if (w.macro == macro) return w.word;
    return {};
}

struct State {
    int depth = 0;         // blocks open
    bool unnumbered_next = false;   // algorithm2e: the next line is a head (Input:, Output:), not numbered
    int line = 0;          // numbered lines so far
    int every = 0;         // a number on every n-th line; 0: none
    bool two_e = false;    // algorithm2e's code: statements end with "\;"
    bool semicolons = true;   // "\;" shows its ";" (not after \DontPrintSemicolon)
};
State state;

void bold_text(Translator& t, std::string_view text) {
    Group g = t.top();
    g.brace = true;
    g.env.clear();
    g.close = OnClose::nothing;
    g.short_arg = false;
    g.fmt.bold = true;
    t.open_group(std::move(g));
    t.put_text(text);
    t.close_group();
}

// The keywords of a blank-separated list of macro names: the document's
// renewal of each, else the package's word in bold.
void keywords(Translator& t, std::string_view macros) {
    bool first = true;
    while (!macros.empty()) {
        const std::size_t blank = macros.find(' ');
        const std::string_view macro = macros.substr(0, blank);
        macros = blank == std::string_view::npos ? std::string_view() : macros.substr(blank + 1);
        if (!first) t.put_space();
        first = false;
        if (const Macro* m = find_macro(macro); m && m->params == 0) {
            InlineRtf word = t.inline_piece("\\" + std::string(macro) + " ", false, t.font_here());
            word.rtf += "{}";   // ends a control word the piece may end in
            t.put_piece(word);
        } else {
            bold_text(t, default_word(macro));
        }
    }
}

// A new line at the current depth, with its number when it gets one.
void new_line(Translator& t, bool numbered) {
    t.end_paragraph();
    ParFormat& p = t.top().par;
    p.align = Align::left;
    p.space_after = 0;
    // The numbers stand at the margin, the lines at their block's indent.
    p.left = kIndent * std::min(state.depth, kDepthMax) + (state.every > 0 ? kNumberRoom : 0);
    p.first = state.every > 0 ? -p.left : 0;
    if (state.every <= 0) return t.start_paragraph();
    t.start_paragraph();
    if (numbered && ++state.line % state.every == 0) t.put_text(std::to_string(state.line) + ":");
    t.put_tab();
}

void translated(Translator& t, const std::string& latex) {
    if (!trimmed(latex).empty()) t.put_inline(latex);
}

}  // namespace

void begin_algorithmic(Translator& t, int number_every) {
    state = State{};
    state.every = number_every;
    t.end_paragraph();
    Group g = t.top();
    g.brace = false;
    g.env = "algorithmic";
    g.close = OnClose::end_paragraph;
    t.open_group(std::move(g));
}

namespace {
bool algorithm2e_line(Translator& t, const Command& c);
}  // namespace

void h_algorithm_line(Translator& t, const Command& c) {
    if (algorithm2e_line(t, c)) return;
    const Row* end = std::end(kRows);
    const Row* row = std::lower_bound(std::begin(kRows), end, c.name, [](const Row& r, std::string_view n) { return r.name < n; });
    if (row == end || row->name != c.name) return;
    std::string opt;
    t.tok.read_optional(opt, kArgMax);   // algorithmic's \IF[comment]{c}
    std::string first, second;
    if (row->args > 0) first = argument(t);
    if (row->args > 1) second = argument(t);
    if (t.preamble) return;
    switch (row->does) {
        case Does::line: return new_line(t, true);
        case Does::unnumbered: return new_line(t, false);
        case Does::open:
        case Does::middle:
        case Does::until:
            if (row->does != Does::open) state.depth = std::max(0, state.depth - 1);
            new_line(t, true);
            keywords(t, row->before);
            if (row->args > 0) {
                t.put_space();
                translated(t, first);
            }
            if (!row->after.empty()) {
                t.put_space();
                keywords(t, row->after);
            }
            if (row->does != Does::until) ++state.depth;
            return;
        case Does::close:
            state.depth = std::max(0, state.depth - 1);
            new_line(t, true);
            return keywords(t, row->before);
        case Does::head:
            new_line(t, false);
            keywords(t, row->before);
            return t.put_space();
        case Does::statement:
            new_line(t, true);
            [[fallthrough]];
        case Does::word:
            keywords(t, row->before);
            return t.put_space();
        case Does::comment:
            t.put_space();
            t.put_text("►");   // algorithmicx sets ▷, which few fonts have; ► is in every reader's (WGL4)
            t.put_space();
            return translated(t, first);
        case Does::call:
        case Does::function: {
            if (row->does == Does::function) {
                new_line(t, true);
                keywords(t, row->before);
                t.put_space();
                ++state.depth;
            }
            // The name in small capitals, as the packages set it.
            Group g = t.top();
            g.brace = true;
            g.env.clear();
            g.close = OnClose::nothing;
            g.short_arg = false;
            g.fmt.small_caps = true;
            t.open_group(std::move(g));
            t.put_text(trimmed(first));
            t.close_group();
            t.put_text("(");
            translated(t, second);
            return t.put_text(")");
        }
    }
}

namespace {

// algorithm2e's commands and what they write: an opening line "keyword
// condition keyword", blocks of text the command takes, and what ends each.
enum class TwoE { block, if_else, repeat, in_out, ret, word, semicolon, no_semicolon, ignore };
struct TwoERow {
    std::string_view name;
    TwoE does;
    std::string_view before;   // the line's first keyword ("if", "Input:")
    std::string_view after;    // after the condition ("then", "do")
    bool closes = true;        // the block ends with "end" (\uIf and \uElseIf do not)
};
constexpr TwoERow kTwoERows[] = {
    {"DontPrintSemicolon", TwoE::no_semicolon, "", "", false},
    {"Else", TwoE::block, "else", "", true},
    {"ElseIf", TwoE::block, "else if", "then", true},
    {"For", TwoE::block, "for", "do", true},
    {"ForAll", TwoE::block, "forall", "do", true},
    {"ForEach", TwoE::block, "foreach", "do", true},
    {"If", TwoE::block, "if", "then", true},
    {"KwData", TwoE::in_out, "Data:", "", false},
    {"KwIn", TwoE::in_out, "Input:", "", false},
    {"KwOut", TwoE::in_out, "Output:", "", false},
    {"KwResult", TwoE::in_out, "Result:", "", false},
    {"KwRet", TwoE::ret, "return", "", false},
    {"KwTo", TwoE::word, "to", "", false},
    {"LinesNotNumbered", TwoE::ignore, "", "", false},
    {"LinesNumbered", TwoE::ignore, "", "", false},
    {"Repeat", TwoE::repeat, "repeat", "until", true},
    {"Return", TwoE::ret, "return", "", false},
    {"SetAlgoLined", TwoE::ignore, "", "", false},
    {"SetAlgoNoEnd", TwoE::ignore, "", "", false},
    {"SetAlgoNoLine", TwoE::ignore, "", "", false},
    {"SetKwInOut", TwoE::ignore, "", "", false},
    {"While", TwoE::block, "while", "do", true},
    {"eIf", TwoE::if_else, "if", "then", true},
    {"uElse", TwoE::block, "else", "", false},
    {"uElseIf", TwoE::block, "else if", "then", false},
    {"uIf", TwoE::block, "if", "then", false},
};
static_assert(std::ranges::is_sorted(kTwoERows, {}, &TwoERow::name), "rows are searched by halves");

const TwoERow* two_e_row(std::string_view name) {
    const TwoERow* end = std::end(kTwoERows);
    const TwoERow* row = std::lower_bound(std::begin(kTwoERows), end, name,
                                          [](const TwoERow& r, std::string_view n) { return r.name < n; });
    return row != end && row->name == name ? row : nullptr;
}

// A line of the code at the current depth, its paragraph set and not yet
// begun: the next text begins it.
bool lines_numbered = false;   // algorithm2e's linesnumbered, \LinesNumbered

bool in_algorithm2e(Translator& t);

void set_line_format(Translator& t) {
    ParFormat& p = t.top().par;
    p.align = Align::left;
    p.space_after = 0;
    p.left = kIndent * std::min(state.depth, kDepthMax);
    p.first = 0;
    if (lines_numbered) {   // the number at the margin, a tab to the line's indent
        p.left += kNumberRoom;
        p.first = -p.left;
    }
}

// The number a line of numbered algorithm2e code begins with.
std::string line_number_lead(Translator& t) {
    const ParFormat& p = t.top().par;
    if (!lines_numbered || !state.two_e || p.align != Align::left || p.first >= 0 || !in_algorithm2e(t)) return {};
    if (state.unnumbered_next) {
        state.unnumbered_next = false;
        return "\\tab ";
    }
    return std::to_string(++state.line) + "\\tab ";
}

void keyword_line(Translator& t, std::string_view before, const std::string& condition, std::string_view after) {
    t.end_paragraph();
    set_line_format(t);
    t.start_paragraph();
    bold_text(t, before);
    if (!trimmed(condition).empty()) {
        t.put_space();
        translated(t, condition);
    }
    if (!after.empty()) {
        t.put_space();
        bold_text(t, after);
    }
    t.end_paragraph();
}

// Gives back a block's text followed by what ends it.
void push_block(Translator& t, const std::string& text, std::string_view how, const std::string& argument = {}) {
    std::string src = text + kAlgorithm2eBlockEnd + "{" + std::string(how) + "}";
    if (how == "until") src += "{" + argument + "}";
    t.tok.stream().push_expansion(std::move(src));
}

// Inside algorithm2e's algorithm environment.
bool in_algorithm2e(Translator& t) {
    if (!state.two_e) return false;
    for (const Group& g : t.groups())
        if (!g.brace && (g.env == "algorithm" || g.env == "algorithm*")) return true;
    return false;
}

bool algorithm2e_line(Translator& t, const Command& c) {
    // A keyword inside a line ("for i = 1 to n"), in a condition translated apart too.
    if (const TwoERow* word = two_e_row(c.name); word && word->does == TwoE::word) {
        if (t.preamble) return true;
        t.put_space();
        bold_text(t, word->before);
        t.put_space();
        return true;
    }
    if (!in_algorithm2e(t)) {
        if (c.name != ";") return false;
        t.put_text(" ");   // elsewhere "\;" is a thin space
        return true;
    }
    if (c.name == ";") {
        if (t.preamble) return true;
        if (state.semicolons) t.put_text(";");
        t.end_paragraph();
        set_line_format(t);
        return true;
    }
    const TwoERow* row = two_e_row(c.name);
    if (!row) return false;
    std::string first, second, third;
    switch (row->does) {
        case TwoE::block:
            if (row->before != "else") first = argument(t);   // the condition
            second = argument(t);
            break;
        case TwoE::if_else:
            first = argument(t);
            second = argument(t);
            third = argument(t);
            break;
        case TwoE::repeat:
            first = argument(t);   // until this
            second = argument(t);
            break;
        case TwoE::in_out:
        case TwoE::ret:
            first = argument(t);
            break;
        case TwoE::ignore:
            if (c.name == "LinesNumbered" || c.name == "LinesNotNumbered") lines_numbered = c.name == "LinesNumbered";
            if (c.name == "SetKwInOut") {
                argument(t);
                argument(t);
            }
            return true;
        case TwoE::no_semicolon:
            state.semicolons = false;
            return true;
        case TwoE::word:
        case TwoE::semicolon: break;
    }
    if (t.preamble) return true;
    switch (row->does) {
        case TwoE::block:
            keyword_line(t, row->before, first, row->after);
            ++state.depth;
            set_line_format(t);
            push_block(t, second, row->closes ? "end" : "");
            return true;
        case TwoE::if_else:
            keyword_line(t, row->before, first, row->after);
            ++state.depth;
            set_line_format(t);
            push_block(t, second + kAlgorithm2eBlockEnd + "{else}" + third, "end");
            return true;
        case TwoE::repeat:
            keyword_line(t, row->before, "", "");
            ++state.depth;
            set_line_format(t);
            push_block(t, second, "until", first);
            return true;
        case TwoE::in_out:
            state.unnumbered_next = true;   // a head of the code, not a line of it
            keyword_line(t, row->before, first, "");
            set_line_format(t);
            return true;
        case TwoE::ret:
            // "return x" begins a statement; its "\;" ends it.
            if (!t.in_para) {
                set_line_format(t);
                t.start_paragraph();
            }
            bold_text(t, row->before);
            t.put_space();
            translated(t, first);
            return true;
        default: return true;
    }
}

}  // namespace

namespace {

bool caption_above = false;   // algorithm2e's ruled styles

// Where "\caption" stands at brace depth 0 in body (not \captionof); npos when nowhere.
std::size_t caption_at(std::string_view body) {
    int depth = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '\\') {
            if (depth == 0 && body.compare(i, 8, "\\caption") == 0 &&
                (i + 8 >= body.size() || !is_ascii_letter(body[i + 8])))
                return i;
            ++i;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            --depth;
        } else if (c == '%') {
            while (i < body.size() && body[i] != '\n') ++i;
        }
    }
    return std::string_view::npos;
}

// Reads the environment's text up to its \end and gives it back with its
// caption in front, the code's lines set after it; false (the text given
// back as it was) when it has no caption.
bool caption_first(Translator& t, std::string_view env) {
    CharStream& in = t.tok.stream();
    const std::string end = "\\end{" + std::string(env) + "}";
    std::string body;
    for (int c = in.get(); c >= 0; c = in.get()) {
        body += static_cast<char>(c);
        if (c == '}' && body.ends_with(end)) break;
        if (body.size() >= kBlockMax) break;
    }
    const std::size_t at = caption_at(body);
    if (at == std::string::npos) {
        in.unread(std::move(body));
        return false;
    }
    // \caption[short]{text}, its group closed.
    std::size_t stop = at + 8;
    read_optional(body, stop);
    const std::optional<std::string_view> text = read_group(body, stop);
    // (an unclosed group runs to the end: its inside then ends where the body does)
    const bool closed = text && static_cast<std::size_t>(text->data() + text->size() - body.data()) + 1 == stop;
    if (!closed) {
        in.unread(std::move(body));
        return false;
    }
    std::string moved = body.substr(at, stop - at) + kAlgorithm2eBlockEnd + "{start}\n" + body.substr(0, at) +
                        body.substr(stop);
    in.unread(std::move(moved));
    return true;
}

}  // namespace

void begin_algorithm2e(Translator& t, std::string_view env) {
    state = State{};
    state.two_e = true;
    if (lines_numbered) t.paragraph_lead = line_number_lead;
    // The caption above the code keeps the float's paragraph format.
    if (caption_above && !t.preamble && caption_first(t, env)) return;
    set_line_format(t);
}

void algorithm2e_style(std::string_view styles) {
    for (const std::string& s : comma_list(styles)) {
        if (s == "ruled" || s == "algoruled" || s == "tworuled" || s == "boxruled") caption_above = true;
        if (s == "linesnumbered" || s == "linesnumberedhidden") lines_numbered = s == "linesnumbered";
        if (s == "plain" || s == "boxed") caption_above = false;
    }
}

bool algorithm_float_ruled_fl = true;

void algorithm_float_style(std::string_view options) {
    for (const std::string& s : comma_list(options)) {
        if (s == "ruled") algorithm_float_ruled_fl = true;
        if (s == "boxed" || s == "plain") algorithm_float_ruled_fl = false;
    }
}

bool algorithm_float_is_ruled() { return algorithm_float_ruled_fl && !was_loaded("algorithm2e", false); }

void reset_algorithm2e_style() {
    caption_above = false;
    lines_numbered = false;
    algorithm_float_ruled_fl = true;
}

void h_algorithm2e_block_end(Translator& t, const Command&) {
    const std::string how = trimmed(argument(t));
    const std::string condition = how == "until" ? argument(t) : std::string();
    if (t.preamble || !state.two_e) return;
    if (how == "start") {   // the code's first line, after a caption moved above it
        t.end_paragraph();
        return set_line_format(t);
    }
    state.depth = std::max(0, state.depth - 1);
    if (how == "end") keyword_line(t, "end", "", "");
    else if (how == "until") keyword_line(t, "until", condition, "");
    else if (how == "else") {
        keyword_line(t, "else", "", "");
        ++state.depth;
    } else t.end_paragraph();
    set_line_format(t);
}

void h_restyle_algo(Translator& t, const Command&) { algorithm2e_style(argument(t)); }
