/*
 * Replaces a macro call by its body at the point where the tokenizer reads. The macro's definition
 * decides how its arguments are read: a delimiter pattern comes first, then an xparse list, then
 * plain parameters with an optional first one. Each reader takes its arguments from the tokenizer
 * or its stream, so the call is used up before the body, with the arguments filled in, is pushed
 * back onto that same stream to be read next.
 */
#include "extended/engine/macro_call.h"

#include <cstdio>
#include <vector>

#include "extended/engine/document.h"
#include "extended/engine/translator.h"
#include "input/macros.h"

namespace {

// Characters of the stream up to delim at brace depth 0 (taken with it,
// not kept); blanks and line ends read as one blank. An argument that is
// one brace group loses its braces, as TeX strips them.
std::string read_delimited(CharStream& in, std::string_view delim) {
    std::string arg;
    int depth = 0;
    while (arg.size() < kArgMax) {
        int c = in.get();
        if (c < 0) break;
        // The line end goes with the comment, so a comment leaves no blank in the argument.
        if (c == '%') {   // a comment, to the line's end
            while (c >= 0 && c != '\n') c = in.get();
            continue;
        }
        if (c == '\t' || c == '\n') c = ' ';
        if (c == ' ' && !arg.empty() && arg.back() == ' ') continue;
        arg += static_cast<char>(c);
        // The character after a backslash is copied unexamined, so \{ and \} leave the depth alone
        // and \% starts no comment.
        if (c == '\\') {
            const int next = in.get();
            if (next >= 0) arg += static_cast<char>(next);
            continue;
        }
        if (c == '{') ++depth;
        else if (c == '}' && depth > 0) --depth;
        // The end of what was gathered is compared, so delimiters of several characters work. With
        // delim ")" the input "a{)}b)" gives "a{)}b": the first ")" stands at depth 1.
        if (depth == 0 && arg.size() >= delim.size() && arg.compare(arg.size() - delim.size(), delim.size(), delim) == 0) {
            arg.resize(arg.size() - delim.size());
            break;
        }
    }
    if (arg.size() >= 2 && arg.front() == '{' && arg.back() == '}') {
        // One group: its braces go; "{a}{b}" is two and keeps them.
        int d = 0;
        bool one = true;
        // The last character is left out of the scan, so depth 0 reached here means the first
        // group closed early.
        for (std::size_t k = 0; k + 1 < arg.size(); ++k) {
            if (arg[k] == '{') ++d;
            else if (arg[k] == '}' && --d == 0) one = false;
        }
        if (one) arg = arg.substr(1, arg.size() - 2);
    }
    return arg;
}

// The arguments of a macro with delimited parameters, read as its pattern says.
std::vector<std::string> pattern_arguments(Tokenizer& tok, const Macro& m) {
    std::vector<std::string> args;
    const std::string& p = m.pattern;
    CharStream& in = tok.stream();
    std::size_t i = 0;
    // What stands before the first parameter is taken as it comes.
    while (i < p.size() && p[i] != '#') {
        // A pattern character the input lacks is passed over and nothing is read for it.
        if (p[i] != ' ' && in.peek() == static_cast<unsigned char>(p[i])) in.get();
        ++i;
    }
    // Each round skips "#" and its digit, then takes the text up to the next "#" as delimiter:
    // "#1,#2;" reads to "," and then to ";".
    while (i + 1 < p.size() && p[i] == '#') {
        i += 2;
        std::size_t end = i;
        while (end < p.size() && p[end] != '#') ++end;
        const std::string_view delim = std::string_view(p).substr(i, end - i);
        // With no delimiter, or just a blank, the parameter is read as an ordinary argument.
        if (delim.empty() || delim == " ") {
            bool cut = false;
            args.push_back(tok.read_argument(kArgMax, cut));
        } else {
            args.push_back(read_delimited(in, delim));
        }
        i = end;
    }
    return args;
}

}  // namespace

// Each entry of m.xargs adds exactly one result, given or missing, so positions match the
// parameter numbers.
std::vector<std::string> xparse_arguments(Tokenizer& tok, const Macro& m) {
    std::vector<std::string> args;
    CharStream& in = tok.stream();
    for (const XArg& a : m.xargs) {
        bool cut = false;
        if (a.kind == 'm') {
            args.push_back(tok.read_argument(kArgMax, cut));
            continue;
        }
        const int next = tok.skip_blanks();
        const std::string missing = a.has_default ? a.default_value : std::string(kNoValue);
        if (a.kind == 's') {
            const bool given = next == static_cast<unsigned char>(a.open);
            if (given) in.get();
            args.emplace_back(given ? kBooleanTrue : kBooleanFalse);
        } else if (a.kind == 'g' || a.kind == 'v') {
            if (next == '{') {
                args.push_back(tok.read_argument(kArgMax, cut));
            } else if (a.kind == 'v' && next >= 0) {
                // Verbatim text without braces ends at its own first character, as in |a_b|, or at
                // the line end.
                const char delim = static_cast<char>(in.get());
                std::string text;
                for (int c = in.get(); c >= 0 && c != static_cast<unsigned char>(delim) && c != '\n' && text.size() < kArgMax;
                     c = in.get())
                    text += static_cast<char>(c);
                args.push_back(std::move(text));
            } else {
                args.push_back(missing);
            }
        } else if ((a.kind == 'o' || a.kind == 'r') && next == static_cast<unsigned char>(a.open)) {
            std::string text;
            if (a.open == '[') {
                tok.read_optional(text, kArgMax);
            } else {
                in.get();
                int which = -1;
                text = tok.read_until({std::string_view(&a.close, 1)}, kArgMax, true, true, which);
            }
            args.push_back(std::move(text));
        } else {
            args.push_back(missing);
        }
    }
    return args;
}

bool expand_macro_in(Tokenizer& tok, const std::string& name) {
    const Macro* m = find_macro(name);
    if (!m) return false;
    std::vector<std::string> args;
    if (!m->pattern.empty()) {
        args = pattern_arguments(tok, *m);
    } else if (!m->xargs.empty()) {
        args = xparse_arguments(tok, *m);
    } else {
        int first = 0;
        if (m->has_default && m->params > 0) {
            std::string opt;
            // The optional argument counts among params: with params 2 and a default, one ordinary
            // argument is left to read.
            args.push_back(tok.read_optional(opt, kArgMax) ? opt : m->default_arg);
            first = 1;
        }
        for (int k = first; k < m->params; ++k) {
            bool cut = false;
            args.push_back(tok.read_argument(kArgMax, cut));
        }
    }
    std::string body = expand_macro(*m, args);
    // A refused expansion drops the call, whose arguments are already read; the flag keeps the
    // warning to one.
    if (!tok.stream().push_expansion(std::move(body))) {
        if (!macro_loop_warned_fl_int)
            std::fprintf(stdout, "Warning: macro \\%.64s expands without end; left out\n", name.c_str());
        macro_loop_warned_fl_int = 1;
    }
    // True even then, because the result says only that the macro exists.
    return true;
}
