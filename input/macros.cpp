#include "input/macros.h"

#include <map>

namespace {

std::map<std::string, Macro, std::less<>> macros;   // the document's macros by name
std::map<std::string, EnvMacro, std::less<>> environments;   // the document's environments by name

}  // namespace

bool define_macro(const Macro& m, DefineMode mode) {
    if (m.name.empty() || m.params < 0 || m.params > 9 || m.body.size() > kMacroBodyMax ||
        m.default_arg.size() > kMacroBodyMax)
        return false;
    auto it = macros.find(m.name);
    if (it != macros.end()) {
        if (mode != DefineMode::redefine) return true;
        it->second = m;
        return true;
    }
    if (macros.size() >= kMacroCount) return false;
    macros.emplace(m.name, m);
    return true;
}

const Macro* find_macro(std::string_view name) {
    auto it = macros.find(name);
    return it == macros.end() ? nullptr : &it->second;
}

std::string expand_macro(const Macro& m, const std::vector<std::string>& args) {
    std::string out;
    const std::string& b = m.body;
    for (std::size_t i = 0; i < b.size() && out.size() < kExpansionMax; ++i) {
        if (b[i] != '#' || i + 1 >= b.size()) {
            out += b[i];
            continue;
        }
        const char next = b[i + 1];
        if (next == '#') {
            out += '#';
            ++i;
        } else if (next >= '1' && next <= '9') {
            const std::size_t k = static_cast<std::size_t>(next - '1');
            if (k < args.size()) out += args[k];
            ++i;
        } else {
            out += '#';
        }
    }
    if (out.size() > kExpansionMax) out.resize(kExpansionMax);
    return out;
}

bool define_environment(const EnvMacro& e, DefineMode mode) {
    const Macro& m = e.begin;
    if (m.name.empty() || m.params < 0 || m.params > 9 || m.body.size() > kMacroBodyMax ||
        e.end.size() > kMacroBodyMax || m.default_arg.size() > kMacroBodyMax)
        return false;
    auto it = environments.find(m.name);
    if (it != environments.end()) {
        if (mode == DefineMode::redefine) it->second = e;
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

std::vector<std::string> macros_holding(std::string_view text, std::size_t max) {
    std::vector<std::string> names;
    for (const auto& [name, m] : macros) {
        if (names.size() >= max) break;
        if (m.params == 0 && m.body.find(text) != std::string::npos) names.push_back(name);
    }
    return names;
}

void reset_macros() {
    macros.clear();
    environments.clear();
}
