// Ordered handler tables: rows tried in order at the scan position, the
// first whose literal matches wins.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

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
    std::string_view at = {};  // a row without literal: the characters it can claim at; empty: any
};

// A table of rows with an index: only the rows whose literal begins with the
// character at the scan position (at a "\", with the next character second)
// and the rows without literal that can claim there are tried, still in
// table order, so the first row that claims is the same as in a plain walk
// over all rows.
class RowTable {
public:
    template <std::size_t N>
    explicit RowTable(const Row (&rows)[N]) : rows_(rows, N) {
        static_assert(N < 256, "row indexes are bytes");
        build();
    }
    // The consumed count of the first row that claims the scan position; 0 when none does.
    int match(Scan& s) const;

private:
    void build();
    std::span<const Row> rows_;
    std::array<std::vector<unsigned char>, 256> after_backslash_;  // at "\", by the character after it
    std::array<std::vector<unsigned char>, 256> by_first_;         // at any other character
};
