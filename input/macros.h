// The document's own macros (\newcommand, \renewcommand, \providecommand,
// \def): their definitions, and their bodies with the arguments put in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

constexpr std::size_t kMacroBodyMax = 1 << 16;    // characters of one macro body
constexpr std::size_t kMacroCount = 10000;        // macros a document may define
constexpr std::size_t kExpansionMax = 1 << 18;    // characters of one expansion
constexpr std::size_t kMacroStoreMax = 1 << 24;   // characters of all the document's definitions

// One argument of an xparse command (\NewDocumentCommand{\x}{s O{1} m}).
struct XArg {
    char kind = 'm';        // m mandatory; o optional between open and close ([..], d<..>);
                            // g optional {..}; s a star, t the token open; r mandatory
                            // between open and close; v verbatim; e an embellishment (read as none)
    char open = '[';
    char close = ']';
    bool has_default = false;
    std::string default_value;
};
constexpr std::string_view kNoValue = "-NoValue-";          // an optional argument not given
constexpr std::string_view kBooleanTrue = "\\BooleanTrue";   // a star or token argument given ...
constexpr std::string_view kBooleanFalse = "\\BooleanFalse"; // ... or not

// The arguments an xparse specification names ("s O{x} m d<>"), at most 9;
// false (out empty) for a letter it does not know.
bool parse_xparse_spec(std::string_view spec, std::vector<XArg>& out);

struct Macro {
    std::string name;           // without the backslash
    int params = 0;             // 0..9
    bool has_default = false;   // the first parameter is optional, with default
    std::string default_arg;
    std::string body;
    // \def's parameter text when it holds more than #1#2...: the text that
    // must come before the first parameter and after each one ("#1.#2;"
    // takes #1 up to a dot and #2 up to a semicolon). "" for plain ones.
    std::string pattern;
    // xparse's arguments (\NewDocumentCommand): read as they say, params of them.
    std::vector<XArg> xargs;
};

enum class DefineMode { define, redefine, provide };

// Records a macro. \newcommand of a defined name and \providecommand of a
// defined name keep the old one (TeX would stop or ignore); \renewcommand
// and \def replace. False when the name or body is unacceptable (empty name,
// more than 9 parameters, body too long, too many macros or characters).
// A definition inside a group lasts to the group's end (see below) unless
// it is global (\gdef, \global).
bool define_macro(const Macro& m, DefineMode mode, bool global = false);

// Groups of definitions, as TeX's groups keep them: open_macro_scope()
// begins one and returns its number; close_macro_scope(n) ends it (and any
// still open inside it), putting back what the definitions made in them
// replaced. Definitions made while no scope is open last for the pass.
constexpr std::size_t kScopedMax = 100000;   // replaced definitions kept for putting back
int open_macro_scope();
void close_macro_scope(int scope);

// The macro of that name; nullptr when the document defined none.
const Macro* find_macro(std::string_view name);

// The body with #1..#9 replaced by args (missing ones empty) and ## by #;
// cut at kExpansionMax characters.
std::string expand_macro(const Macro& m, const std::vector<std::string>& args);

// The arguments of a call of m with xparse's arguments, read from text at
// at (moved past them): a missing optional one is its default or kNoValue,
// a star or token kBooleanTrue or kBooleanFalse.
std::vector<std::string> xparse_text_arguments(std::string_view text, std::size_t& at, const Macro& m);

// An environment the document defines (\newenvironment): its begin code
// takes the arguments like a macro body; its end code takes none.
struct EnvMacro {
    Macro begin;        // name, parameters, default, begin code
    std::string end;    // end code
};

// Records an environment (\renewenvironment: redefine); false as define_macro.
bool define_environment(const EnvMacro& e, DefineMode mode);
// The document's environment of that name; nullptr when none.
const EnvMacro* find_environment_macro(std::string_view name);

// Source text (a formula) with the document's macros expanded where they
// are used, their arguments taken from the text; at most max characters
// come out and at most kExpansionsInText expansions are made.
constexpr int kExpansionsInText = 2000;
// Each round of expansion reads the whole text again: past this many
// characters read over all rounds, the text stays as far as it got.
constexpr std::size_t kExpansionWorkInText = 1 << 22;
// The characters all the texts of a pass may read so: a formula in a table
// cell is expanded each time the cell is, and a document of a few
// kilobytes must not make that gigabytes. Set at each pass's start from
// the document's size; past it, texts are no longer expanded (the macros
// stay as written) and expansion_work_spent() says so.
constexpr std::size_t kExpansionWorkBase = 1 << 22;
constexpr std::size_t kExpansionWorkPerByte = 64;
void set_expansion_work_budget(std::size_t document_bytes);
bool expansion_work_spent();
std::string expand_macros_in(std::string_view src, std::size_t max);

// Names of the macros without parameters whose body holds text (at most
// max of them): "\\eea" for \def\eea{\end{eqnarray}}.
std::vector<std::string> macros_holding(std::string_view text, std::size_t max);

// Forgets every macro, environment and scope (a new pass or run).
void reset_macros();
