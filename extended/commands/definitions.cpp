// The document's own definitions: \def, \newcommand and its kin, \let,
// \newenvironment, \DeclareMathOperator, \makeatletter.

#include "extended/commands/definitions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "extended/engine/handler_args.h"
#include "extended/engine/translator.h"
#include "extended/packages/document_files.h"
#include "extended/structure/structure.h"
#include "extended/programming/tex_state.h"
#include "input/macros.h"

void h_def(Translator& t, const Command& c) {
    CharStream& in = t.tok.stream();
    std::string name = macro_name(argument(t, 80));
    // The parameter text: #1..#9, and what must stand around them.
    int params = 0;
    std::string pattern;
    bool delimited = false;
    for (int guard = 0; guard < 256; ++guard) {
        const int ch = in.peek();
        if (ch < 0 || ch == '{') break;
        in.get();
        if (ch == '#' && in.peek() >= '1' && in.peek() <= '9') {
            params = in.get() - '0';
            pattern += '#';
            pattern += static_cast<char>('0' + params);
            continue;
        }
        pattern += static_cast<char>(ch);
        if (ch != ' ' && ch != '\n') delimited = true;
    }
    if (in.peek() != '{') return;
    in.get();
    bool cut = false;
    Macro m;
    m.name = name;
    m.params = params;
    if (delimited) m.pattern = pattern;
    m.body = t.tok.mark_at_names(t.tok.read_group(kMacroBodyMax, false, cut));
    // \edef and \xdef expand the document's macros of the body once, here.
    if (c.name == "edef" || c.name == "xdef") m.body = expand_macros_in(m.body, kMacroBodyMax);
    const bool global = c.name == "gdef" || c.name == "xdef" || take_global_next();
    if (keeps_builtin(t, m.name)) return;
    define_macro(m, DefineMode::redefine, global);
}

void h_newcommand(Translator& t, const Command& c) {
    take_star(t);
    Macro m;
    m.name = macro_name(argument(t, 80));
    std::string n;
    if (t.tok.read_optional(n, 16)) m.params = std::atoi(n.c_str());
    std::string def;
    if (t.tok.read_optional(def, kArgMax)) {
        m.has_default = true;
        m.default_arg = def;
    }
    m.body = t.tok.mark_at_names(argument(t, kMacroBodyMax));
    const DefineMode mode = c.name == "renewcommand"     ? DefineMode::redefine
                            : c.name == "providecommand" ? DefineMode::provide
                                                         : DefineMode::define;
    // The document was typeset, so a \newcommand of a name this translator
    // knows named nothing in LaTeX: the document's meaning wins.
    const bool global = take_global_next();
    if (keeps_builtin(t, m.name)) return;
    // The \providecommand lines at the head of a .bbl (\url, \doi ...)
    // leave the commands this translator writes itself as they are: LaTeX
    // had them from the packages the style asks for.
    if (mode == DefineMode::provide && bbl_head_fl_int && provides_nothing(t, m.name)) return;
    define_macro(m, t.known_command(m.name) && mode == DefineMode::define ? DefineMode::redefine : mode, global);
}

void h_newdocumentcommand(Translator& t, const Command& c) {
    // xparse: \NewDocumentCommand{\name}{spec}{body}, ...Environment{name}{spec}{begin}{end}.
    const bool environment = c.name.ends_with("Environment");
    const std::string name = environment ? trimmed(argument(t, 80)) : macro_name(argument(t, 80));
    const std::string spec = argument(t, kArgMax);
    Macro m;
    m.name = name;
    if (!parse_xparse_spec(spec, m.xargs)) {
        // A kind of argument this translator does not read: the mandatory
        // ones it can count still come as arguments.
        m.xargs.clear();
        for (char k : spec)
            if (k == 'm') m.xargs.push_back(XArg{});
    }
    m.params = static_cast<int>(m.xargs.size());
    m.body = t.tok.mark_at_names(argument(t, kMacroBodyMax));
    const DefineMode mode = c.name.starts_with("Renew")     ? DefineMode::redefine
                            : c.name.starts_with("Provide") ? DefineMode::provide
                            : c.name.starts_with("Declare") ? DefineMode::redefine
                                                            : DefineMode::define;
    if (environment) {
        EnvMacro e;
        e.begin = std::move(m);
        e.end = t.tok.mark_at_names(argument(t, kMacroBodyMax));
        define_environment(e, mode);
        return;
    }
    const bool global = take_global_next();
    if (keeps_builtin(t, m.name)) return;
    define_macro(m, t.known_command(m.name) && mode == DefineMode::define ? DefineMode::redefine : mode, global);
}

void h_declaremathoperator(Translator& t, const Command&) {
    // \DeclareMathOperator{\argmax}{arg\,max}: a macro of the operator's
    // name set upright; the starred form takes its limits below and above.
    const bool starred = t.tok.stream().peek() == '*';
    take_star(t);
    Macro m;
    m.name = macro_name(argument(t, 80));
    m.body = (starred ? "\\operatorname*{" : "\\operatorname{") + t.tok.mark_at_names(argument(t, kMacroBodyMax)) + "}";
    if (m.name.empty()) return;
    define_macro(m, DefineMode::redefine);
}

void h_floatname(Translator& t, const Command& c) {
    // \floatname{algorithm}{Postupak} and algorithm2e's \SetAlgorithmName{Postupak}{..}{..}:
    // the float's caption word, as \algorithmname (\figurename ...) gives it.
    const bool two_e = c.name == "SetAlgorithmName";
    const std::string type = two_e ? std::string("algorithm") : trimmed(argument(t));
    const std::string word = argument(t);
    if (two_e) {
        argument(t);
        argument(t);
    }
    if (type.empty() || type.size() > 40) return;
    Macro m;
    m.name = type + "name";
    m.body = word;
    define_macro(m, DefineMode::redefine, false);
}

void h_let(Translator& t, const Command&) {
    // \let\a=\b: \a becomes a macro that stands for \b.
    std::string name = macro_name(argument(t, 80));
    CharStream& in = t.tok.stream();
    while (in.peek() == ' ' || in.peek() == '=') in.get();
    std::string target = argument(t, 80);
    if (name.empty()) return;
    Macro m;
    m.name = name;
    if (const Macro* old = find_macro(macro_name(target))) {
        m = *old;
        m.name = name;
    } else {
        m.body = target;
    }
    const bool global = take_global_next();
    if (m.body == "\\" + name || keeps_builtin(t, name)) return;   // \let\a\a changes nothing
    define_macro(m, DefineMode::redefine, global);
}

void h_makeat(Translator& t, const Command& c) { t.tok.at_letter = c.name == "makeatletter"; }

void h_newenvironment(Translator& t, const Command& c) {
    take_star(t);
    EnvMacro e;
    e.begin.name = trimmed(argument(t, 80));
    std::string n;
    if (t.tok.read_optional(n, 16)) e.begin.params = std::atoi(n.c_str());
    std::string def;
    if (t.tok.read_optional(def, kArgMax)) {
        e.begin.has_default = true;
        e.begin.default_arg = def;
    }
    e.begin.body = t.tok.mark_at_names(argument(t, kMacroBodyMax));
    e.end = t.tok.mark_at_names(argument(t, kMacroBodyMax));
    define_environment(e, c.name == "renewenvironment" ? DefineMode::redefine : DefineMode::define);
}
