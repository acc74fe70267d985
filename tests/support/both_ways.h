// Translating a line both ways: as the converter does, passing over the
// characters and rows that cannot match, and with plain_scan_fl set, trying
// every row at every position. Shared by the unit test and the fuzz target
// that hold the two to the same result.
#pragma once

#include <string>

#include "inline/engine.h"
#include "output/fonts.h"

// The translator state that one line can change.
struct EngineState {
    int math, eq, eqn, verb, nonumb;
    char verbc;
    std::string font;
    bool operator==(const EngineState&) const = default;
};

inline EngineState save_engine_state() {
    return {mathfl_int, eqfl_int, eqnfl_int, verbfl_int, nonumb_int, verbc, Curfnt_S};
}

inline void restore_engine_state(const EngineState& s) {
    mathfl_int = s.math;
    eqfl_int = s.eq;
    eqnfl_int = s.eqn;
    verbfl_int = s.verb;
    nonumb_int = s.nonumb;
    verbc = s.verbc;
    copy_fixed(Curfnt_S, s.font);
}

// The two translations of line from the state before, and the states they leave.
struct BothWays {
    std::string fast, plain;
    EngineState after_fast, after_plain;
    bool same() const { return fast == plain && after_fast == after_plain; }
};

// Leaves the translator in the state the fast translation left.
inline BothWays translate_both_ways(const std::string& line, const EngineState& before) {
    BothWays r;
    restore_engine_state(before);
    plain_scan_fl = true;
    r.plain = line;
    slovix(r.plain);
    r.after_plain = save_engine_state();
    restore_engine_state(before);
    plain_scan_fl = false;
    r.fast = line;
    slovix(r.fast);
    r.after_fast = save_engine_state();
    return r;
}
