/*
 * Feeds the document's own class and package files into the token stream and runs the option code
 * they declare. read_own_file pushes a file on the source stack and notes its options by path; the
 * file's commands are handled later, as the stream reaches them. h_declare_option then stores code
 * under the current file, and h_process_options joins the code of the chosen options and pushes it
 * back as input, so declarations must precede it. The maps last for one pass, until
 * reset_own_files.
 */
#include "extended/packages/document_files.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <unordered_set>
#include <vector>

#include "extended/engine/document.h"
#include "extended/engine/handler_args.h"
#include "extended/engine/input_files.h"
#include "extended/engine/language.h"
#include "extended/programming/tex_state.h"
#include "extended/structure/page_setup.h"
#include "extended/structure/counters.h"
#include "extended/structure/fixed_names.h"
#include "input/encoding.h"
#include "input/macros.h"
#include "input/safe_path.h"
#include "input/source.h"
#include "state/options.h"

namespace {

std::set<std::string> read_files;                             // own files read in this pass, by path
std::map<std::string, std::vector<std::string>> given;        // the options each was given
// The options each file declared, in their order: name ("*": any other) and code.
std::map<std::string, std::vector<std::pair<std::string, std::string>>> declared;
// Counts the declarations of all files together, so kOptionsKept limits the pass and not each
// file.
std::size_t declared_count = 0;

// The code that options run: each declared one given, in the order of the
// declarations (\ProcessOptions*: in the order given), an undeclared one by
// the "*" code, with \CurrentOption its name.
std::string option_code(const std::string& file, const std::vector<std::string>& options, bool in_given_order) {
    // With a, b and "*" declared and the options b,x,a given, the given order runs b, x, a; the
    // declared order runs a, b and then x through "*". Without a "*" declaration x is dropped.
    const auto& decl = declared[file];
    const auto code_of = [&](const std::string& o) -> const std::string* {
        for (const auto& [name, code] : decl)
            if (name == o) return &code;
        return nullptr;
    };
    const std::string* any = code_of("*");
    std::string out;
    const auto run = [&](const std::string& o, const std::string& code) {
        // The joined code is expanded only later, so each piece carries its own \CurrentOption;
        // setting it once would show every piece the same name.
        out += "\\def\\CurrentOption{" + o + "}" + code + "\n";
    };
    if (in_given_order) {
        for (const std::string& o : options)
            if (const std::string* code = code_of(o)) run(o, *code);
            else if (any) run(o, *any);
        return out;
    }
    // An option given twice runs once here, as the loop goes over the declarations; in the given
    // order it runs twice.
    for (const auto& [name, code] : decl)
        if (name != "*" && std::find(options.begin(), options.end(), name) != options.end()) run(name, code);
    if (any)
        for (const std::string& o : options)
            if (!code_of(o)) run(o, *any);
    return out;
}

}  // namespace

bool read_own_file(Translator& t, const std::string& name, std::string_view ext, const std::string& options) {
    if (name.empty() || name.size() > 200) return false;
    if (has_kept_file(name + std::string(ext)) && !read_files.count(name + std::string(ext))) {
        read_files.insert(name + std::string(ext));
        return input_kept_file(t, name + std::string(ext));
    }
    std::string path;
    if (resolve_inside(document_folder(), name + std::string(ext), path) != PathVerdict::ok) return false;
    // True although nothing is pushed: the file counts as found, and the options of its first load
    // stay in force.
    if (read_files.count(path)) return true;   // LaTeX loads a package once
    if (read_files.size() >= kOwnFilesMax) return false;
    SourceStack* files = t.tok.stream().files();
    // The path is recorded only after a successful push, so a file that could not be opened is not
    // taken for a loaded one.
    if (!files || !files->push_file(path, document_encoding())) return false;
    read_files.insert(path);
    given[path] = comma_list(options);
    return true;
}

// True for a command the translator knows, unless it is a fixed name or a macro of that name
// exists.
bool provides_nothing(Translator& t, std::string_view name) {
    const Command* c = t.known_command(name);
    return c && c->fn != h_fixed_name && !find_macro(name);
}

bool keeps_builtin(Translator& t, std::string_view name) {
    const Command* c = t.known_command(name);
    if (!c || c->fn == h_fixed_name) return false;
    // Only definitions made inside a .cls or .sty are held back; the same one in the document's
    // main text gets false here.
    const std::string file = current_file(t);
    return file.ends_with(".cls") || file.ends_with(".sty");
}

void set_document_class(std::string_view cls) {
    static constexpr std::string_view kChaptered[] = {"report", "book", "memoir", "scrreprt", "scrbook", "fer",
                                                      "thesis", "ociamthesis", "amsbook", "extreport", "extbook"};
    static constexpr std::string_view kUnchaptered[] = {
        "article", "amsart", "scrartcl", "extarticle", "IEEEtran", "llncs", "elsarticle", "beamer", "letter",
        "minimal", "standalone", "revtex4", "revtex4-1", "revtex4-2", "acmart", "svjour3", "proc", "slides",
        "ltxdoc", "scrlttr2", "moderncv", "jarticle", "aastex", "aastex631", "mnras", "amsproc", "paper"};
    has_chapters_fl = std::find(std::begin(kChaptered), std::end(kChaptered), cls) != std::end(kChaptered);
    // A class in neither list is numbered without chapters, but flagged as unknown.
    class_unknown_fl = !has_chapters_fl &&
                       std::find(std::begin(kUnchaptered), std::end(kUnchaptered), cls) == std::end(kUnchaptered);
    // The standard classes number down to \subsection with chapters and to \subsubsection without;
    // both depths leave \paragraph unnumbered.
    secnumdepth_int = has_chapters_fl ? 2 : 3;
    slides_fl = cls == "beamer";
    if (cls == "book" || cls == "extbook") {
        page_style_S = "headings";   // the class's own; \pagestyle may change it
        set_class_twoside(true);     // and its two-sided pages; oneside may change them
    }
}

void h_declare_option(Translator& t, const Command&) {
    // The star must be peeked at before take_star consumes it.
    const bool any = t.tok.stream().peek() == '*';
    take_star(t);
    const std::string name = any ? std::string("*") : trimmed(argument(t));
    std::string code = argument(t, kArgMax);
    // Checked after both arguments are read: returning earlier would leave them in the input to be
    // handled as text.
    if (declared_count >= kOptionsKept) return;
    ++declared_count;
    declared[current_file(t)].emplace_back(name, std::move(code));
}

void h_process_options(Translator& t, const Command& c) {
    const std::string file = current_file(t);
    std::string code;
    if (c.name == "ExecuteOptions") {
        code = option_code(file, comma_list(argument(t)), true);
    } else {
        const bool star = t.tok.stream().peek() == '*';
        take_star(t);
        const auto it = given.find(file);
        // No options were recorded for this file, so not even its "*" code runs. The star is
        // already consumed by then.
        if (it == given.end()) return;
        code = option_code(file, it->second, star);
    }
    // Pushed on the stream, the code runs before whatever follows the command in the file.
    t.tok.stream().push_expansion(std::move(code));
}

void h_load_class(Translator& t, const Command& c) {
    std::string opts;
    t.tok.read_optional(opts, kArgMax);
    const std::string cls = trimmed(argument(t));
    std::string date;
    // Read only to take the optional date out of the input.
    t.tok.read_optional(date, kArgMax);
    // \LoadClassWithOptions passes on the options this class was given.
    if (c.name == "LoadClassWithOptions") {
        const auto it = given.find(current_file(t));
        if (it != given.end())
            for (const std::string& o : it->second) opts += "," + o;
    }
    // Replaces what the loading class set: one in neither list that loads report gains chapters.
    // It comes before the file is read, so that the file's own commands can still change these
    // settings.
    set_document_class(cls);
    note_loaded(cls, true);
    for (const std::string& o : comma_list(opts)) declare_language(o);
    // The result is ignored: a class not found in the folder still has its numbering from the call
    // above.
    read_own_file(t, cls, ".cls", opts);
}

void h_at_begin_document(Translator& t, const Command&) {
    // Run where it stands: what it defines holds from here on, and the
    // preamble writes nothing either way.
    t.tok.stream().push_expansion(argument(t, kArgMax));
}

void reset_own_files() {
    // If the paths stayed, the next pass would take each file for loaded and skip its definitions.
    read_files.clear();
    given.clear();
    declared.clear();
    declared_count = 0;
}

