/*
 * Keeps a table of terms that definition commands fill and reference commands read, and answers
 * each command by pushing LaTeX source back into the translator's input rather than writing output
 * itself. A definition must be read before the first reference to it, since an unknown key is
 * shown in bold. References set two marks: one in the term, which decides between first and later
 * wording, and one in a set of keys, which decides what the lists contain. The terms are cleared
 * between passes while the key set survives, so a list that stands before the references can be
 * filled in the second pass.
 */
#include "extended/packages/glossary.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "extended/engine/handler_args.h"
#include "extended/engine/language.h"
#include "extended/engine/list_plan.h"
#include "extended/structure/counters.h"
#include "extended/structure/list_items.h"
#include "input/macros.h"
#include "state/options.h"

namespace {

// One entry as define() stores it. An empty string means the document gave no such value; define()
// fills the forms it can derive, and shown() picks among them. The used mark goes with the entry,
// so defining a key again makes its next use a first one.
struct Term {
    bool abbreviation = false;   // an acronym: long and short forms
    std::string type;            // the glossary it belongs to: "main", "acronym" ...
    std::string name, text, first, plural, first_plural, description, symbol;
    std::string short_form, long_form, short_plural, long_plural;
    bool used = false;           // used in this pass: the next use is not the first
};

std::map<std::string, Term, std::less<>> terms;   // by key
// Holds keys, not pointers to terms, because the terms are destroyed between passes and defined
// again under the same keys.
std::set<std::string, std::less<>> used_ever;      // keys used in any pass of this file (for the lists)
bool list_asked = false;                           // a list was asked for in this file's first pass
// Lists a pass may print: a description that asks for its own glossary
// would otherwise print it inside itself without end.
constexpr int kListsPrintedMax = 64;
int lists_printed = 0;                             // lists printed in this pass

// key=value lists as a map: a later key replaces an earlier one.
std::map<std::string, std::string> key_map(std::string_view s) {
    std::map<std::string, std::string> out;
    for (const KeyValue& kv : key_values(s)) out[kv.key] = kv.value;
    return out;
}

// The fallback stands in only for a key that is absent. A key given with an empty value returns
// the empty string, which define() then treats like a form not given.
std::string value_or(const std::map<std::string, std::string>& kv, const char* key, std::string fallback) {
    const auto it = kv.find(key);
    return it == kv.end() ? fallback : it->second;
}

// Stores a term after filling in its missing forms. An empty key is ignored, and so is a new key
// once the table is full, though an existing key can still be replaced then.
void define(const std::string& key, Term term) {
    if (key.empty() || (terms.size() >= kTermsMax && !terms.count(key))) return;
    if (term.abbreviation) {
        // With short form CPU and long form "central processing unit" and no plurals given, the
        // plurals become "CPUs" and "central processing units". The plural field stays empty for
        // abbreviations; shown() takes short_plural instead.
        if (term.short_plural.empty()) term.short_plural = term.short_form + "s";
        if (term.long_plural.empty()) term.long_plural = term.long_form + "s";
        if (term.name.empty()) term.name = term.short_form;
        if (term.text.empty()) term.text = term.short_form;
    } else {
        // The order matters, as each form builds on the one before: name "index" with plural
        // "indices" and no first text gives text "index" and first plural "indices". Without the
        // given plural both plurals would be "indexs".
        if (term.text.empty()) term.text = term.name;
        if (term.plural.empty()) term.plural = term.text + "s";
        if (term.first_plural.empty()) term.first_plural = term.first.empty() ? term.plural : term.first + "s";
    }
    terms[key] = std::move(term);
}

// The plural goes on both parts: "central processing units (CPUs)", against "central processing
// unit (CPU)" in the singular.
std::string full(const Term& e, bool plural) {
    return (plural ? e.long_plural : e.long_form) + " (" + (plural ? e.short_plural : e.short_form) + ")";
}

// What a command shows of a term.
enum class Form { use, short_form, long_form, full_form, name, text, first, description, symbol };

struct Usage {
    std::string_view command;
    Form form;
    bool plural;
    int caps;      // 1: first letter upper case, 2: all of it
    bool marks;    // a use: the next \gls is no first one (\glstext and its like leave that alone)
};

// One row per command, found by exact name in h_use_term, so the order of rows has no effect. For
// example, Acp is a use in the plural with a capital first letter, and it marks the term as used.
constexpr Usage kUsages[] = {
    {"ACRshort", Form::short_form, false, 2, false},  {"Ac", Form::use, false, 1, true},
    {"Acf", Form::full_form, false, 1, true},         {"Acl", Form::long_form, false, 1, false},
    {"Aclp", Form::long_form, true, 1, false},         {"Acp", Form::use, true, 1, true},
    {"Acrfull", Form::full_form, false, 1, false},     {"Acrlong", Form::long_form, false, 1, false},
    {"Acrshort", Form::short_form, false, 1, false},   {"GLS", Form::use, false, 2, true},
    {"GLSpl", Form::use, true, 2, true},              {"Gls", Form::use, false, 1, true},
    {"Glsdesc", Form::description, false, 1, false},   {"Glsentrydesc", Form::description, false, 1, false},
    {"Glsentryname", Form::name, false, 1, false},    {"Glsentrytext", Form::text, false, 1, false},
    {"Glsfirst", Form::first, false, 1, false},        {"Glspl", Form::use, true, 1, true},
    {"Glstext", Form::text, false, 1, false},          {"ac", Form::use, false, 0, true},
    {"acf", Form::full_form, false, 0, true},         {"acfp", Form::full_form, true, 0, true},
    {"acl", Form::long_form, false, 0, false},         {"aclp", Form::long_form, true, 0, false},
    {"aclu", Form::long_form, false, 0, true},        {"acp", Form::use, true, 0, true},
    {"acrfull", Form::full_form, false, 0, false},     {"acrfullpl", Form::full_form, true, 0, false},
    {"acrlong", Form::long_form, false, 0, false},     {"acrlongpl", Form::long_form, true, 0, false},
    {"acrshort", Form::short_form, false, 0, false},   {"acrshortpl", Form::short_form, true, 0, false},
    {"acs", Form::short_form, false, 0, false},        {"acsp", Form::short_form, true, 0, false},
    {"acsu", Form::short_form, false, 0, true},       {"gls", Form::use, false, 0, true},
    {"glsdesc", Form::description, false, 0, false},   {"glsentrydesc", Form::description, false, 0, false},
    {"glsentryfirst", Form::first, false, 0, false},  {"glsentrylong", Form::long_form, false, 0, false},
    {"glsentryname", Form::name, false, 0, false},    {"glsentryplural", Form::text, true, 0, false},
    {"glsentryshort", Form::short_form, false, 0, false}, {"glsentrysymbol", Form::symbol, false, 0, false},
    {"glsentrytext", Form::text, false, 0, false},    {"glsfirst", Form::first, false, 0, false},
    {"glsname", Form::name, false, 0, false},          {"glspl", Form::use, true, 0, true},
    {"glssymbol", Form::symbol, false, 0, false},      {"glstext", Form::text, false, 0, false},
    {"glsxtrfull", Form::full_form, false, 0, false},  {"glsxtrlong", Form::long_form, false, 0, false},
    {"glsxtrshort", Form::short_form, false, 0, false},
};

// Picks the wording without changing the term: the caller sets the used mark afterwards. Setting
// it before this call would make every first use look like a later one.
std::string shown(Term& e, const Usage& u) {
    switch (u.form) {
        case Form::use: {
            const bool first = !e.used;
            // An abbreviation is written in full on its first use, then short. An ordinary term
            // differs on first use only when the document gave it a first text.
            if (e.abbreviation) return first ? full(e, u.plural) : u.plural ? e.short_plural : e.short_form;
            if (first && !e.first.empty()) return u.plural ? e.first_plural : e.first;
            return u.plural ? e.plural : e.text;
        }
        // An ordinary term has no short, long or full form, so these three cases fall back to its
        // text instead of showing nothing.
        case Form::short_form: return e.abbreviation ? (u.plural ? e.short_plural : e.short_form) : e.text;
        case Form::long_form: return e.abbreviation ? (u.plural ? e.long_plural : e.long_form) : e.text;
        case Form::full_form: return e.abbreviation ? full(e, u.plural) : e.text;
        case Form::name: return e.name;
        case Form::text: return u.plural ? (e.abbreviation ? e.short_plural : e.plural) : e.text;
        case Form::first: return e.first.empty() ? e.text : e.first;
        case Form::description: return e.description;
        case Form::symbol: return e.symbol;
    }
    return e.text;
}

// Upper case of the letter a UTF-8 text begins with (ASCII and the Latin
// letters of the languages here), or of all its ASCII letters.
std::string capitalised(std::string s, int caps) {
    // These letters take more than one byte in UTF-8, so they are matched and replaced as strings,
    // not as single characters.
    static constexpr std::pair<std::string_view, std::string_view> kLatin[] = {
        {"č", "Č"}, {"ć", "Ć"}, {"đ", "Đ"}, {"š", "Š"}, {"ž", "Ž"}, {"é", "É"}, {"ü", "Ü"}, {"ö", "Ö"}, {"ä", "Ä"}};
    if (caps == 2) {
        for (char& c : s)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return s;
    }
    // The first letter, past braces and the commands before it (\emph{...}).
    std::size_t i = 0;
    // For "\emph{word}" this skips the backslash, the letters of the command name and the brace,
    // and stops at "w", giving "\emph{Word}". Without the skip the command name itself would be
    // changed.
    while (i < s.size()) {
        if (s[i] == '{' || s[i] == ' ') {
            ++i;
        } else if (s[i] == '\\') {
            ++i;
            while (i < s.size() && ((s[i] >= 'a' && s[i] <= 'z') || (s[i] >= 'A' && s[i] <= 'Z'))) ++i;
        } else {
            break;
        }
    }
    // Nothing is left to capitalise when the text is empty or consists only of commands, braces
    // and spaces.
    if (i >= s.size()) return s;
    if (s[i] >= 'a' && s[i] <= 'z') {
        s[i] = static_cast<char>(s[i] - 'a' + 'A');
        return s;
    }
    for (const auto& [lower, upper] : kLatin)
        if (s.compare(i, lower.size(), lower) == 0) return s.replace(i, lower.size(), upper);
    return s;
}

// Looks through all the open groups, not just the innermost, so an \acro inside a further group
// within the environment still counts. Brace groups are passed over whatever their environment
// name says.
bool in_acronym_list(Translator& t) {
    for (const Group& g : t.groups())
        if (!g.brace && g.env == "acronym") return true;
    return false;
}

// The heading used when neither the print command nor a \glossaryname macro supplies one. English
// leaves the switch and takes the return at the end, which also serves any language without a
// case.
const char* glossary_word() {
    switch (xlang) {
        case XLang::croatian: return "Pojmovnik";
        case XLang::serbian: return "Rečnik";
        case XLang::serbian_cyrillic: return "Речник";
        case XLang::slovene: return "Slovar";
        case XLang::bosnian: return "Rječnik";
        case XLang::english: break;
    }
    return "Glossary";
}

const char* acronyms_word() {
    switch (xlang) {
        case XLang::croatian: return "Popis kratica";
        case XLang::serbian: return "Skraćenice";
        case XLang::serbian_cyrillic: return "Скраћенице";
        case XLang::slovene: return "Kratice";
        case XLang::bosnian: return "Skraćenice";
        case XLang::english: break;
    }
    return "Acronyms";
}

// The LaTeX of one glossary's list: a heading as the class sets it, then a
// description list of the entries the document used, in the order of
// their names.
std::string list_source(std::string_view type, const std::string& title) {
    // The rows point into the map, which stays valid because nothing here adds or removes terms
    // before the source text is built.
    std::vector<std::pair<std::string, const Term*>> rows;
    for (const auto& [key, e] : terms)
        if (e.type == type && (used_ever.count(key) || e.used)) rows.emplace_back(e.name, &e);
    // Sorts by the shown name, not by the key. Entries with equal names come in no fixed order.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const bool abbreviations = type == "acronym";
    std::string heading = title;
    if (heading.empty()) {
        const char* command = abbreviations ? "acronymname" : "glossaryname";
        // A macro of that name takes precedence over the built-in word, so a document can rename
        // its list. The space after the command ends its name whatever text follows.
        heading = find_macro(command) ? "\\" + std::string(command) + " " : abbreviations ? acronyms_word() : glossary_word();
    }
    std::string src = (has_chapters_fl ? "\\chapter*{" : "\\section*{") + heading + "}\n";
    // With no entry used, the heading stands alone, since a description list without any item is
    // an error in LaTeX.
    if (rows.empty()) return src;
    src += "\\begin{description}\n";
    for (const auto& [name, e] : rows)
        src += "\\item[" + name + "] " + (e->abbreviation ? e->long_form : e->description) + "\n";
    return src + "\\end{description}\n";
}

}  // namespace

// Reads the arguments in the order each command has them, builds a Term and hands it to define(),
// which supplies the forms left empty. The star and the first optional argument come before the
// key, so they are read ahead of the branches.
void h_new_term(Translator& t, const Command& c) {
    const std::string_view n = c.name;
    std::string opts;
    take_star(t);
    t.tok.read_optional(opts, kArgMax);
    Term e;
    std::string key;
    if (n == "newacronym" || n == "newabbreviation") {
        key = trimmed(argument(t));
        e.abbreviation = true;
        e.type = "acronym";
        e.short_form = trimmed(argument(t));
        e.long_form = trimmed(argument(t));
        const auto kv = key_map(opts);
        e.description = value_or(kv, "description", "");
        e.short_plural = value_or(kv, "shortplural", "");
        e.long_plural = value_or(kv, "longplural", "");
    } else if (n == "newglossaryentry") {
        key = trimmed(argument(t));
        const auto kv = key_map(argument(t, kArgMax));
        e.type = value_or(kv, "type", "main");
        // A missing name falls back to the key, so the entry still has something to show in the
        // text and in the list.
        e.name = value_or(kv, "name", key);
        e.text = value_or(kv, "text", "");
        e.first = value_or(kv, "first", "");
        e.plural = value_or(kv, "plural", "");
        e.first_plural = value_or(kv, "firstplural", "");
        e.description = value_or(kv, "description", "");
        e.symbol = value_or(kv, "symbol", "");
    } else if (n == "DeclareAcronym") {
        key = trimmed(argument(t));
        const auto kv = key_map(argument(t, kArgMax));
        e.abbreviation = true;
        e.type = "acronym";
        e.short_form = value_or(kv, "short", key);
        e.long_form = value_or(kv, "long", "");
        e.short_plural = value_or(kv, "short-plural-form", "");
        e.long_plural = value_or(kv, "long-plural-form", "");
    } else {
        // acronym's \acro{key}[short]{long}, \acrodef, \newacro.
        key = opts.empty() ? trimmed(argument(t)) : trimmed(opts);
        // \acro{cpu}[CPU]{central processing unit} gives key "cpu" and short form "CPU". Without
        // the bracket the key serves as the short form, "cpu".
        std::string short_form;
        const bool has_short = t.tok.read_optional(short_form, kArgMax);
        e.abbreviation = true;
        e.type = "acronym";
        e.short_form = has_short ? trimmed(short_form) : key;
        e.long_form = trimmed(argument(t));
        // In the acronym environment each \acro is also an entry of its list.
        if (n == "acro" && !t.preamble && in_acronym_list(t))
            t.tok.stream().unread("\\item[" + e.short_form + "] " + e.long_form + "\n");
    }
    define(key, std::move(e));
}

// Replaces a reference by the term's wording. After \newacronym{cpu}{CPU}{central processing
// unit}, \Gls{cpu} gives "Central processing unit (CPU)", a following \gls{cpu} gives "CPU" and
// \glspl{cpu} gives "CPUs".
void h_use_term(Translator& t, const Command& c) {
    // Stays null for a command without a row. \glslink and \glsdisp have none and return before
    // the pointer is tested.
    const Usage* u = nullptr;
    for (const Usage& row : kUsages)
        if (row.command == c.name) u = &row;
    take_star(t);
    std::string opts;
    t.tok.read_optional(opts, kArgMax);
    const std::string key = trimmed(argument(t));
    std::string insert;
    // Only the use forms take text after the key, as in \gls{cpu}['s]. For the other forms a
    // bracket that follows is left in the input as ordinary text.
    if (u && u->form == Form::use) t.tok.read_optional(insert, kArgMax);
    if (c.name == "glslink" || c.name == "glsdisp") {
        // The text given, for the entry.
        const std::string text = argument(t, kArgMax);
        // The check comes first because indexing the map with an unknown key would create an empty
        // term. The given text is set either way.
        if (terms.count(key)) {
            terms[key].used = true;
            used_ever.insert(key);
        }
        t.tok.stream().push_expansion(text);
        return;
    }
    const auto it = terms.find(key);
    if (!u || it == terms.end()) {
        // An entry never defined: LaTeX stops; its key shows what was meant.
        t.tok.stream().push_expansion("\\textbf{" + key + "}" + insert);
        return;
    }
    // A reference, not a copy, so that the used mark set below reaches the stored term.
    Term& e = it->second;
    // The insert is joined before the capitals are applied, so \GLS{cpu}['s] on a later use gives
    // "CPU'S".
    std::string text = shown(e, *u) + insert;
    if (u->caps) text = capitalised(std::move(text), u->caps);
    if (u->marks) e.used = true;
    // Any reference but the entry's bare fields puts it in the list.
    if (!c.name.starts_with("glsentry") && !c.name.starts_with("Glsentry")) used_ever.insert(key);
    t.tok.stream().push_expansion(std::move(text));
}

// Sets or clears the first-use mark of one term or of all, as the command name says. The commands
// for all terms take no key argument, so none is read. An unknown key changes nothing, and a reset
// does not take a term out of the lists.
void h_reset_terms(Translator& t, const Command& c) {
    const std::string_view n = c.name;
    const bool all = n == "glsresetall" || n == "glsunsetall" || n == "acresetall" || n == "acuseall" ||
                     n == "glsaddall";
    const bool used = n == "glsunset" || n == "glsunsetall" || n == "acused" || n == "acuseall" ||
                      n == "glsadd" || n == "glsaddall";
    std::string opts;
    t.tok.read_optional(opts, kArgMax);
    const std::string key = all ? std::string() : trimmed(argument(t));
    for (auto& [k, e] : terms) {
        if (!all && k != key) continue;
        if (n == "glsadd" || n == "glsaddall") {
            used_ever.insert(k);   // listed, without counting as a use
            continue;
        }
        e.used = used;
        if (used) used_ever.insert(k);
    }
}

// Builds the source of the lists and puts it back into the input, where headings, items and any
// references in the descriptions are translated like the rest of the document.
void h_print_terms(Translator& t, const Command& c) {
    const std::string_view n = c.name;
    std::string opts;
    t.tok.read_optional(opts, kArgMax);
    if (t.preamble) return;
    // Set before the limit is checked and only in the first pass. In the preamble the command has
    // already returned, so it never asks for another pass.
    if (Pass_int == 1) list_asked = true;
    if (lists_printed >= kListsPrintedMax) {
        // The counter goes on past the limit, so the equality holds just once: the 65th list of
        // the first pass prints the warning, and later ones are dropped silently.
        if (lists_printed++ == kListsPrintedMax && Pass_int == 1)
            std::fprintf(stdout, "Warning: the glossaries are printed inside themselves; printed %d times\n",
                         kListsPrintedMax);
        return;
    }
    ++lists_printed;
    const auto kv = key_map(opts);
    // The title option wins over name. When both are missing the title is empty, and list_source()
    // chooses the heading.
    const std::string title = value_or(kv, "title", value_or(kv, "name", ""));
    std::string src;
    if (n == "printglossaries" || n == "printnoidxglossaries" || n == "printunsrtglossaries") {
        // Each glossary that has entries, the main one first.
        for (std::string_view type : {std::string_view("main"), std::string_view("acronym")})
            if (std::any_of(terms.begin(), terms.end(), [&](const auto& k) { return k.second.type == type; }))
                src += list_source(type, "");
    } else {
        std::string type = value_or(kv, "type", "main");
        // The command name overrides a type option, so these two commands print the abbreviations
        // whatever type is asked for.
        if (n == "printacronyms" || n == "printabbreviations") type = "acronym";
        src = list_source(type, title);
    }
    t.tok.stream().unread(std::move(src));
}

// The optional argument is read so that it does not appear as text, then dropped. The list carries
// the name that in_acronym_list() looks for.
void begin_acronym_list(Translator& t) {
    std::string longest;
    t.tok.read_optional(longest, kArgMax);
    begin_list_x(t, "acronym", ListKind::description);
}

bool terms_need_second_pass() { return list_asked; }

// The definitions are read again in the new pass, so the terms can go. The keys used so far and
// the request for a list are deliberately kept.
void terms_next_pass() {
    terms.clear();
    lists_printed = 0;
}

void reset_terms() {
    terms.clear();
    used_ever.clear();
    list_asked = false;
    lists_printed = 0;
}
