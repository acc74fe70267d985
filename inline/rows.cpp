/*
 * Indexes a handler table and finds the row that claims the scan position. build files each row
 * under the characters it can start at, in table order, so match, which walks a single bucket,
 * meets rows in the same order as the plain walk used under plain_scan_fl.
 */
#include "inline/rows.h"

RowTable::Candidate RowTable::candidate(const Row& row, unsigned char index, std::size_t key_size) {
    Candidate c;
    c.row = index;
    const auto allow = [&c](char ch) {
        const auto b = static_cast<unsigned char>(ch);
        // 256 bits in four words: for "\sinh" with key "\s" the next character i, 105, sets bit 41
        // of word 1.
        c.next[b >> 6] |= std::uint64_t{1} << (b & 63);
    };
    if (row.text.size() > key_size) {
        allow(row.text[key_size]);
    } else if (!row.text.empty() && row.text.size() == key_size && !row.at.empty()) {
        for (char ch : row.at) allow(ch);
    } else {
        // No follower can be ruled out, so the row is always tried.
        c.next.fill(~std::uint64_t{0});
    }
    return c;
}

void RowTable::build() {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        const auto index = static_cast<unsigned char>(i);
        if (row.text.empty()) {
            for (int c = 0; c < 256; ++c) {
                if (!row.at.empty() && row.at.find(static_cast<char>(c)) == std::string_view::npos) continue;
                // What follows the "\" is unknown here, so the row goes into every bucket.
                if (c == '\\')
                    for (auto& bucket : after_backslash_) bucket.push_back(candidate(row, index, 2));
                else
                    by_first_[static_cast<std::size_t>(c)].push_back(candidate(row, index, 1));
            }
        } else if (row.text[0] != '\\') {
            by_first_[static_cast<unsigned char>(row.text[0])].push_back(candidate(row, index, 1));
        } else if (row.text.size() == 1) {
            for (auto& bucket : after_backslash_) bucket.push_back(candidate(row, index, 2));
        } else {
            after_backslash_[static_cast<unsigned char>(row.text[1])].push_back(candidate(row, index, 2));
        }
    }
}

namespace {

// Row i claims the position: its consumed count, or 0.
int try_row(Scan& s, const Row& row) {
    // The index has compared three characters at most, so the whole literal is still tested.
    if (!row.text.empty() && !s.starts(row.text)) return 0;
    if (row.fn) return row.fn(s, row);
    s.repl.assign(row.rtf);
    return row.consumed;
}

}  // namespace

int RowTable::match(Scan& s) const {
    if (plain_scan_fl) {
        for (const Row& row : rows_)
            if (int n = try_row(s, row)) return n;
        return 0;
    }
    const unsigned char c = static_cast<unsigned char>(s.cur());
    const bool command = c == '\\';
    const std::vector<Candidate>& candidates =
        command ? after_backslash_[static_cast<unsigned char>(s.at(s.pos + 1))] : by_first_[c];
    const char next = s.at(s.pos + (command ? 2 : 1));
    // kRewrote is not zero either, so a rewritten line also ends the search.
    for (const Candidate& k : candidates)
        if (k.may_follow(next))
            if (int n = try_row(s, rows_[k.row])) return n;
    return 0;
}
