#include "input/macros.h"
#include "input/ascii.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace {

std::map<std::string, Macro, std::less<>> macros;   // the document's macros by name
std::map<std::string, EnvMacro, std::less<>> environments;   // the document's environments by name
std::size_t stored = 0;   // characters of every definition recorded (replaced ones included)
// For each first character of a defined name, the lengths of those names
// (bit 63: 63 or more): most commands are no macro, and this tells so
// without a search of the map.
std::array<std::uint64_t, 256> name_shapes{};

// What a definition inside a scope replaced: the old macro, or none.
struct Replaced {
    int scope;
    std::string name;
    bool existed;
    Macro old;
    long made;   // the definition count when it was kept
};
std::vector<Replaced> replaced;   // in the order made; each scope's at the end while it is open
std::vector<int> open_scopes;     // the scopes open, innermost last
int next_scope = 1;
long definitions = 0;   // definitions made in scopes and global ones, counted
// The count at each name's last global definition: a scope that ends after
// it puts back nothing older for that name, as TeX keeps a global value.
std::map<std::string, long, std::less<>> global_at;

// Longer names share bit 63, since a shift by 64 or more is undefined.
std::uint64_t length_bit(std::size_t length) { return std::uint64_t{1} << (length < 63 ? length : 63); }

// Counts a definition's characters against the bound; false when it would pass it.
bool room_for(std::size_t chars) {
    if (stored + chars > kMacroStoreMax) return false;
    stored += chars;
    return true;
}


// One argument of a macro from text at i: a brace group's content, a
// command, or one character (blanks before it skipped); i moves past it.
std::string text_argument(std::string_view text, std::size_t& i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\t')) ++i;
    if (i >= text.size()) return {};
    const std::size_t start = i;
    if (text[i] == '{') {
        int depth = 0;
        for (; i < text.size(); ++i) {
            if (text[i] == '\\') {
                ++i;
                continue;
            }
            if (text[i] == '{') ++depth;
            if (text[i] == '}' && --depth == 0) {
                ++i;
                return std::string(text.substr(start + 1, i - start - 2));
            }
        }
        return std::string(text.substr(start + 1));
    }
    if (text[i] == '\\') {
        ++i;
        if (i < text.size() && is_ascii_letter(text[i]))
            while (i < text.size() && is_ascii_letter(text[i])) ++i;
        else if (i < text.size())
            ++i;
        return std::string(text.substr(start, i - start));
    }
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xc0) == 0x80) ++i;
    return std::string(text.substr(start, i - start));
}

}  // namespace

bool define_macro(const Macro& m, DefineMode mode, bool global) {
    if (m.name.empty() || m.params < 0 || m.params > 9 || m.body.size() > kMacroBodyMax ||
        m.default_arg.size() > kMacroBodyMax)
        return false;
    auto it = macros.find(m.name);
    if (it != macros.end() && mode != DefineMode::redefine) return true;
    if (!room_for(m.name.size() + m.body.size() + m.default_arg.size())) return false;
    if (!global && !open_scopes.empty() && replaced.size() < kScopedMax) {
        // The first definition of the name in this scope keeps what it replaces.
        const int scope = open_scopes.back();
        bool kept = false;
        for (auto r = replaced.rbegin(); !kept && r != replaced.rend() && r->scope == scope; ++r)
            kept = r->name == m.name;
        if (!kept) {
            const bool existed = it != macros.end();
            replaced.push_back(Replaced{scope, m.name, existed, existed ? it->second : Macro{}, ++definitions});
        }
    } else if (global && !replaced.empty()) {
        global_at[m.name] = ++definitions;
    }
    if (it != macros.end()) {
        it->second = m;
        return true;
    }
    if (macros.size() >= kMacroCount) return false;
    macros.emplace(m.name, m);
    name_shapes[static_cast<unsigned char>(m.name[0])] |= length_bit(m.name.size());
    return true;
}

const Macro* find_macro(std::string_view name) {
    // A clear bit proves the name undefined, a set one only makes it possible: with just ab
    // defined, abc is refused here, while ax passes and fails in the map.
    if (name.empty() || !(name_shapes[static_cast<unsigned char>(name[0])] & length_bit(name.size()))) return nullptr;
    auto it = macros.find(name);
    // The pointer stays good while other macros are added, because map nodes do not move; a
    // redefinition changes the macro it points to, and reset_macros ends it.
    return it == macros.end() ? nullptr : &it->second;
}

namespace {

// A letter of a command's name: "@" stands marked in bodies read where it is one.
bool name_letter(char c) { return is_ascii_letter(c) || c == '\x07'; }

// True when text ends in a command word (a backslash and letters, the
// backslash not itself escaped): a letter written after it would join its name.
bool ends_in_command_word(std::string_view text) {
    std::size_t i = text.size();
    while (i > 0 && name_letter(text[i - 1])) --i;
    if (i == text.size() || i == 0 || text[i - 1] != '\\') return false;
    std::size_t slashes = 0;
    while (i > slashes && text[i - 1 - slashes] == '\\') ++slashes;
    return slashes % 2 == 1;
}

// Appends piece; a blank first where a command word before it would
// otherwise take its first letters into its name, as TeX keeps the tokens
// of a body and of its arguments apart (\left\lVert#1 with x).
void append_apart(std::string& out, std::string_view piece) {
    if (!piece.empty() && name_letter(piece.front()) && ends_in_command_word(out)) out += ' ';
    out += piece;
}

}  // namespace

std::string expand_macro(const Macro& m, const std::vector<std::string>& args) {
    std::string out;
    const std::string& b = m.body;
    bool after_argument = false;   // the last thing appended is an argument
    for (std::size_t i = 0; i < b.size() && out.size() < kExpansionMax; ++i) {
        if (b[i] != '#' || i + 1 >= b.size()) {
            if (after_argument) append_apart(out, std::string_view(&b[i], 1));
            else out += b[i];
            after_argument = false;
            continue;
        }
        const char next = b[i + 1];
        after_argument = false;
        if (next == '#') {
            out += '#';
            ++i;
        } else if (next >= '1' && next <= '9') {
            const std::size_t k = static_cast<std::size_t>(next - '1');
            if (k < args.size()) append_apart(out, args[k]);
            after_argument = true;
            ++i;
        } else {
            out += '#';
        }
    }
    if (out.size() > kExpansionMax) out.resize(kExpansionMax);
    return out;
}

bool parse_xparse_spec(std::string_view spec, std::vector<XArg>& out) {
    out.clear();
    std::size_t i = 0;
    // A group's text at i ("{default}"), i past it; empty when none stands there.
    auto group = [&spec, &i]() {
        std::size_t at = i;
        while (at < spec.size() && spec[at] == ' ') ++at;
        if (at >= spec.size() || spec[at] != '{') return std::string();
        i = at;
        return text_argument(spec, i);
    };
    auto token = [&spec, &i]() {
        while (i < spec.size() && spec[i] == ' ') ++i;
        return i < spec.size() ? spec[i++] : '\0';
    };
    while (i < spec.size()) {
        const char c = spec[i++];
        if (c == ' ' || c == '\n' || c == '\t' || c == '+' || c == '!') continue;
        if (c == '>' || c == '=') {   // an argument processor: it changes nothing here
            group();
            continue;
        }
        XArg a;
        switch (c) {
            case 'm': break;
            case 'o': a.kind = 'o'; break;
            case 'O': a.kind = 'o'; a.has_default = true; a.default_value = group(); break;
            case 'd': case 'D': case 'r': case 'R':
                a.kind = c == 'd' || c == 'D' ? 'o' : 'r';
                a.open = token();
                a.close = token();
                if (c == 'D' || c == 'R') {
                    a.has_default = true;
                    a.default_value = group();
                }
                break;
            case 'g': a.kind = 'g'; break;
            case 'G': a.kind = 'g'; a.has_default = true; a.default_value = group(); break;
            case 's': a.kind = 's'; a.open = '*'; break;
            case 't': a.kind = 's'; a.open = token(); break;
            case 'v': a.kind = 'v'; break;
            case 'e': a.kind = 'e'; group(); break;
            case 'E': a.kind = 'e'; group(); group(); break;
            default: out.clear(); return false;
        }
        if (out.size() >= 9 || a.open == '\0' || a.close == '\0') {
            out.clear();
            return false;
        }
        out.push_back(std::move(a));
    }
    return true;
}

std::vector<std::string> xparse_text_arguments(std::string_view text, std::size_t& at, const Macro& m) {
    std::vector<std::string> args;
    auto blanks = [&] {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\t')) ++at;
    };
    auto missing = [](const XArg& a) { return a.has_default ? a.default_value : std::string(kNoValue); };
    for (const XArg& a : m.xargs) {
        if (a.kind == 'm') {
            args.push_back(text_argument(text, at));
            continue;
        }
        const std::size_t before = at;
        blanks();
        const char next = at < text.size() ? text[at] : '\0';
        if (a.kind == 's') {
            if (next == a.open) ++at;
            else at = before;
            args.emplace_back(next == a.open ? kBooleanTrue : kBooleanFalse);
        } else if (a.kind == 'g' || a.kind == 'v') {
            if (next == '{') {
                args.push_back(text_argument(text, at));
            } else if (a.kind == 'v' && next != '\0') {
                const std::size_t end = text.find(next, at + 1);
                const std::size_t stop = end == std::string_view::npos ? text.size() : end;
                args.emplace_back(text.substr(at + 1, stop - at - 1));
                at = stop < text.size() ? stop + 1 : stop;
            } else {
                at = before;
                args.push_back(missing(a));
            }
        } else if ((a.kind == 'o' || a.kind == 'r') && next == a.open) {
            // Up to the closing character outside braces.
            int depth = 0;
            std::size_t j = at + 1;
            for (; j < text.size(); ++j) {
                if (text[j] == '\\') {
                    ++j;
                    continue;
                }
                if (text[j] == '{') ++depth;
                else if (text[j] == '}' && depth > 0) --depth;
                else if (text[j] == a.close && depth == 0) break;
            }
            args.emplace_back(text.substr(at + 1, std::min(j, text.size()) - at - 1));
            at = j < text.size() ? j + 1 : text.size();
        } else {
            at = before;
            args.push_back(missing(a));
        }
    }
    return args;
}

// The begin part carries the name, parameters and default for the whole environment; the end text
// is held to the same size bound and counted as well.
bool define_environment(const EnvMacro& e, DefineMode mode) {
    const Macro& m = e.begin;
    if (m.name.empty() || m.params < 0 || m.params > 9 || m.body.size() > kMacroBodyMax ||
        e.end.size() > kMacroBodyMax || m.default_arg.size() > kMacroBodyMax)
        return false;
    auto it = environments.find(m.name);
    if (it != environments.end() && mode != DefineMode::redefine) return true;
    if (!room_for(m.name.size() + m.body.size() + m.default_arg.size() + e.end.size())) return false;
    if (it != environments.end()) {
        it->second = e;
        return true;
    }
    if (environments.size() >= kMacroCount) return false;
    environments.emplace(m.name, e);
    return true;
}

const EnvMacro* find_environment_macro(std::string_view name) {
    auto it = environments.find(name);
    return it == environments.end() ? nullptr : &it->second;
}

namespace {
std::size_t work_left = kExpansionWorkBase;   // characters expansions in texts may still read in this pass
bool work_spent = false;
}  // namespace

void set_expansion_work_budget(std::size_t document_bytes) {
    work_left = kExpansionWorkBase + (document_bytes > (std::size_t{1} << 40) ? std::size_t{1} << 46
                                                                               : document_bytes * kExpansionWorkPerByte);
    work_spent = false;
}

bool expansion_work_spent() { return work_spent; }

std::string expand_macros_in(std::string_view src, std::size_t max) {
    if (macros.empty()) return std::string(src);
    if (work_left == 0) {
        work_spent = true;
        return std::string(src);
    }
    std::string text(src);
    int expansions = 0;
    std::size_t work = 0;   // characters read by the rounds so far
    std::string out;
    // Each round expands the macros of the text once; a macro whose body
    // holds macros is seen again in the next round.
    for (bool again = true; again && expansions < kExpansionsInText && work < kExpansionWorkInText;) {
        if (text.size() >= work_left) {
            work_left = 0;
            work_spent = true;
            break;
        }
        again = false;
        work += text.size();
        work_left -= text.size();
        out.clear();
        for (std::size_t i = 0; i < text.size() && out.size() < max;) {
            if (text[i] != '\\' || i + 1 >= text.size()) {
                out += text[i++];
                continue;
            }
            std::size_t end = i + 1;
            while (end < text.size() && is_ascii_letter(text[end])) ++end;
            if (end == i + 1) {
                out.append(text, i, 2);
                i += 2;
                continue;
            }
            const Macro* m = find_macro(std::string_view(text).substr(i + 1, end - i - 1));
            if (!m || expansions >= kExpansionsInText) {
                out.append(text, i, end - i);
                i = end;
                continue;
            }
            std::size_t at = end;
            std::vector<std::string> args;
            int first = 0;
            if (!m->xargs.empty()) {
                args = xparse_text_arguments(text, at, *m);
                first = m->params;
            } else if (m->has_default && m->params > 0) {
                std::size_t j = at;
                while (j < text.size() && text[j] == ' ') ++j;
                if (j < text.size() && text[j] == '[') {
                    const std::size_t close = text.find(']', j);
                    args.push_back(text.substr(j + 1, (close == std::string::npos ? text.size() : close) - j - 1));
                    at = close == std::string::npos ? text.size() : close + 1;
                } else {
                    args.push_back(m->default_arg);
                }
                first = 1;
            }
            for (int k = first; k < m->params; ++k) args.push_back(text_argument(text, at));
            out += expand_macro(*m, args);
            // A command word in the body ends there, as it would in TeX.
            if (at < text.size() && is_ascii_letter(text[at]) && !out.empty() && is_ascii_letter(out.back())) out += ' ';
            i = at;
            ++expansions;
            again = true;
        }
        if (out.size() > max) out.resize(max);
        text.swap(out);
    }
    return text;
}

std::vector<std::string> macros_holding(std::string_view text, std::size_t max) {
    std::vector<std::string> names;
    for (const auto& [name, m] : macros) {
        if (names.size() >= max) break;
        // Only macros without parameters are considered, and the names come in sorted order, so
        // max keeps the first of them.
        if (m.params == 0 && m.body.find(text) != std::string::npos) names.push_back(name);
    }
    return names;
}

int open_macro_scope() {
    open_scopes.push_back(next_scope);
    return next_scope++;
}

void close_macro_scope(int scope) {
    while (!open_scopes.empty() && open_scopes.back() >= scope) open_scopes.pop_back();
    while (!replaced.empty() && replaced.back().scope >= scope) {
        Replaced& r = replaced.back();
        const auto g = global_at.find(r.name);
        if (g != global_at.end() && g->second > r.made) {
            // Defined globally since: that definition stays.
        } else if (r.existed) {
            macros[r.name] = std::move(r.old);
        } else {
            macros.erase(r.name);
        }
        replaced.pop_back();
    }
    if (open_scopes.empty()) global_at.clear();
}

void reset_macros() {
    work_left = kExpansionWorkBase;
    work_spent = false;
    replaced.clear();
    open_scopes.clear();
    next_scope = 1;
    definitions = 0;
    global_at.clear();
    macros.clear();
    name_shapes.fill(0);
    environments.clear();
    stored = 0;
}
