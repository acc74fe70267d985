// Ordered handler tables: rows tried in order at the scan position, the
// first whose literal matches wins.
#pragma once

#include <array>
#include <cstdint>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "inline/scan.h"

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
    // A row without literal: the characters it can claim at (empty: any). A
    // row with a literal: the characters that may follow it (empty: any), a
    // quick test before the row is tried.
    std::string_view at = {};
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
    // A row of a bucket and the characters that may stand right after the
    // bucket's key (the first character, or "\" and the one after it) for
    // the row to claim: the next character of its literal, or any.
    struct Candidate {
        std::array<std::uint64_t, 4> next{};
        unsigned char row = 0;
        bool may_follow(char c) const {
            const auto b = static_cast<unsigned char>(c);
            return (next[b >> 6] >> (b & 63) & 1) != 0;
        }
    };
    static Candidate candidate(const Row& row, unsigned char index, std::size_t key_size);
    void build();
    std::span<const Row> rows_;
    std::array<std::vector<Candidate>, 256> after_backslash_;  // at "\", by the character after it
    std::array<std::vector<Candidate>, 256> by_first_;         // at any other character
};
