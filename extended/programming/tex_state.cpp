/*
 * Holds the name tables behind TeX's switches, toggles, counters, count registers and loaded
 * packages, as file-wide maps that live until reset_tex_state. New names enter through make, which
 * leaves an existing entry alone, while set overwrites or adds. Counter and register values are
 * clamped when stored, so the tables stay within TeX's range. counter_value also asks the document
 * structure for a heading's number when the name isn't in the counters table.
 */
#include "extended/programming/tex_state.h"

#include <cstdlib>
#include <map>

#include "extended/structure/counters.h"
#include "extended/structure/structure.h"

namespace {

using Names = std::map<std::string, long, std::less<>>;

Names switches;    // \newif and boolean switches: 0 or 1
Names toggles;     // etoolbox toggles: 0 or 1
Names counters;    // \newcounter counters
Names registers;   // \newcount registers
bool global_next = false;   // a \global waits for its definition
Names loaded_packages;      // \usepackage and \RequirePackage names
Names loaded_classes;       // \documentclass and \LoadClass names

// True means the name is in the table afterwards, not that it is new: a second \newcounter{foo}
// returns true and keeps the old value. False for an empty name or a full table.
bool make(Names& names, std::string_view name, long value) {
    if (name.empty()) return false;
    if (names.find(name) != names.end()) return true;
    if (names.size() >= kSwitchesMax) return false;
    names.emplace(std::string(name), value);
    return true;
}

void set(Names& names, std::string_view name, long value) {
    auto it = names.find(name);
    if (it != names.end()) it->second = value;
    else make(names, name, value);
}

}  // namespace

std::string page_style_S = "plain";

long clamp_number(long v) { return v > kNumberMax ? kNumberMax : v < -kNumberMax ? -kNumberMax : v; }

bool new_switch(std::string_view name, bool toggle) { return make(toggle ? toggles : switches, name, 0); }

void set_switch(std::string_view name, bool value, bool toggle) { set(toggle ? toggles : switches, name, value ? 1 : 0); }

bool switch_value(std::string_view name, bool& known, bool toggle) {
    const Names& names = toggle ? toggles : switches;
    const auto it = names.find(name);
    known = it != names.end();
    return known && it->second != 0;
}

bool new_counter(std::string_view name) { return make(counters, name, 0); }

void set_counter(std::string_view name, long value) { set(counters, name, clamp_number(value)); }

// An unknown counter starts from delta, as if it had been 0. The sum is clamped: 2147483647 plus 5
// stays 2147483647.
void add_to_counter(std::string_view name, long delta) {
    auto it = counters.find(name);
    if (it == counters.end()) return set_counter(name, delta);
    it->second = clamp_number(it->second + delta);
}

bool is_document_counter(std::string_view name) { return counters.find(name) != counters.end(); }

long counter_value(std::string_view name, bool& known) {
    known = true;
    // The document's own table comes first, so once set_counter has stored a heading's name, the
    // structure's number for it is no longer used.
    if (const auto it = counters.find(name); it != counters.end()) return it->second;
    const std::string number = heading_number(name);
    if (!number.empty()) {
        // The counter's own part: 2 of "1.2"; a lettered appendix counts A as 1.
        const std::string_view own = std::string_view(number).substr(number.rfind('.') + 1);
        // Without a dot, rfind gives npos and npos + 1 is 0, so "3" is taken whole. "A.4" gives 4,
        // and "C" alone gives 3.
        if (own.size() == 1 && own[0] >= 'A' && own[0] <= 'Z') return own[0] - 'A' + 1;
        return std::atol(std::string(own).c_str());
    }
    known = false;
    return 0;
}

bool new_register(std::string_view name) { return make(registers, name, 0); }

bool is_register(std::string_view name) { return registers.find(name) != registers.end(); }

// Unlike set_counter this never makes the name: without an earlier new_register the value is
// dropped.
void set_register(std::string_view name, long value) {
    if (auto it = registers.find(name); it != registers.end()) it->second = clamp_number(value);
}

long register_value(std::string_view name) {
    const auto it = registers.find(name);
    return it == registers.end() ? 0 : it->second;
}

void note_loaded(std::string_view name, bool is_class) {
    make(is_class ? loaded_classes : loaded_packages, name, 1);
    if (!is_class && name == "hyperref") hyperlinks_fl_int = 1;
}

bool was_loaded(std::string_view name, bool is_class) {
    const Names& names = is_class ? loaded_classes : loaded_packages;
    return names.find(name) != names.end();
}

void set_global_next() { global_next = true; }

// Reading clears the flag, so one \global reaches one definition; a caller that needs the answer
// twice must keep it.
bool take_global_next() {
    const bool g = global_next;
    global_next = false;
    return g;
}

void reset_tex_state() {
    switches.clear();
    toggles.clear();
    counters.clear();
    registers.clear();
    page_style_S = "plain";
    loaded_packages.clear();
    loaded_classes.clear();
    global_next = false;
}
