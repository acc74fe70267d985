// The scan of one line: what a handler sees and changes at the scan
// position, and the modes that last across lines. Every handler of the line
// engine reads it; it depends on nothing but the standard library.
#pragma once

#include <string>
#include <string_view>

extern int verbfl_int;   // inside a \verb text; lasts across lines
extern char verbc;       // the delimiter that ends the \verb text; 0 when none
extern int mathfl_int;   // math mode; lasts across lines
extern int eqfl_int;     // an equation or eqnarray environment is being translated
extern int eqnfl_int;    // an eqnarray environment is being translated
extern int nonumb_int;   // the line just translated held \nonumber
extern bool plain_scan_fl;  // tests only: try every handler row at every position (no skipping)

// What a handler sees and changes at one scan position.
struct Scan {
    std::string line;    // working line: a blank, then the text being translated
    int pos = 0;         // scan position, 0-based
    int depth = 0;       // unescaped "{" minus unescaped "}" seen so far
    std::string repl;    // replacement for the consumed characters

    // One comparison bounds both ends: a negative i converts to a size far
    // above any line's.
    char at(int i) const {
        const auto k = static_cast<std::size_t>(i);
        return k < line.size() ? line[k] : '\0';
    }
    char cur() const { return at(pos); }
    int size() const { return static_cast<int>(line.size()); }
    // The text at the scan position begins with lit.
    bool starts(std::string_view lit) const {
        return pos >= 0 && pos <= size() && line.compare(static_cast<std::size_t>(pos), lit.size(), lit) == 0;
    }
    std::string_view view() const { return line; }
};

// Engine flags back to their state at the start of a pass.
void reset_engine_state();
