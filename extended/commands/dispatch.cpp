// What the translator does with each token: a command word is the document's
// macro, else a command of the table, else a setup command whose arguments
// are dropped, else a programming word (conditionals, registers), else it is
// dropped with its star and optional argument. Characters, groups, math
// shifts and paragraph ends are the translator's own. The tables and their
// handlers are reached from here only: the translator's own unit knows none.
#include "extended/commands/dispatch.h"

#include "extended/commands/commands.h"
#include "extended/commands/kinds.h"
#include "extended/commands/math_glue.h"
#include "extended/engine/macro_call.h"
#include "extended/engine/setup_commands.h"
#include "extended/engine/translator.h"
#include "extended/programming/conditionals.h"

const Command* Translator::known_command(std::string_view name) const { return find_command(name); }

bool Translator::expand_macro_here(const std::string& name) { return expand_macro_in(tok, name); }

void Translator::unknown_command(const std::string&) {
    // The word is dropped; a star and an optional argument go with it, the
    // text of brace arguments stays.
    if (tok.stream().peek() == '*') tok.stream().get();
    std::string opt;
    tok.read_optional(opt, kArgMax);
}

void Translator::command(const std::string& name) {
    if (name == "\x01") {
        // The mark after a document environment's end code.
        bool cut = false;
        close_environment(tok.read_argument(kArgMax, cut));
        return;
    }
    if (expand_macro_here(name)) return;
    if (const Command* c = find_command(name)) return run_command(*this, *c);
    if (const int args = setup_command_args(name); args >= 0)
        return run_command(*this, Command{name, Kind::invisible, "", args, nullptr});
    if (run_programming_name(*this, name)) return;
    unknown_command(name);
}

void Translator::step(const Token& t) {
    switch (t.type) {
        case Tok::end: return;
        case Tok::command: return command(t.text);
        case Tok::text: return text_char(*this, t.text);
        case Tok::space: return put_space();
        case Tok::par:
            if (run_in_head) return;
            while (groups_.size() > 1 && top().brace && top().short_arg) close_group();
            // A blank line after a block begins a paragraph of its own, indented.
            if (!in_para && !after_heading_) indent_next = true;
            return end_paragraph();
        case Tok::open: {
            Group g = top();
            g.brace = true;
            g.env.clear();
            g.close = OnClose::nothing;
            g.short_arg = false;
            return open_group(std::move(g));
        }
        case Tok::close:
            if (overflow_ > 0 || (groups_.size() > 1 && top().brace)) close_group();
            return;
        case Tok::math: return math_dollar(*this);
        case Tok::align: return put_text(" ");
        case Tok::sup:
        case Tok::sub: return put_text(t.text);
        case Tok::tie: return put_text("\xc2\xa0");
        case Tok::param: return;
    }
}

void Translator::run() {
    while (!done) {
        const Token& t = tok.next();
        if (t.type == Tok::end) break;
        step(t);
    }
}
