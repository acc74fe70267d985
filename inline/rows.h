// Ordered handler tables: rows tried in order at the scan position, the
// first whose literal matches wins.
#pragma once

#include <cstddef>
#include <string_view>

#include "inline/engine.h"

struct Row;
constexpr int kRewrote = -1;
// A row that carries logic: returns the characters it takes (0: not mine)
// and leaves its replacement in s.repl; kRewrote when it has rewritten the
// working line itself and moved the scan position (no splice follows).
using RowFn = int (*)(Scan& s, const Row& row);

struct Row {
    std::string_view text;   // literal tested at the scan position; empty: fn tests itself
    int consumed;            // characters taken by a plain row
    std::string_view rtf;    // replacement of a plain row; a parameter for fn
    RowFn fn = nullptr;      // logic of the row, when it has any
};

// Tries the rows in order; returns the consumed count of the first that claims.
template <std::size_t N>
int match_rows(Scan& s, const Row (&rows)[N]) {
    for (const Row& row : rows) {
        if (!row.text.empty() && !s.starts(row.text)) continue;
        if (row.fn) {
            int n = row.fn(s, row);
            if (n) return n;
            continue;
        }
        s.repl.assign(row.rtf);
        return row.consumed;
    }
    return 0;
}
