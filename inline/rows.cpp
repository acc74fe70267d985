/*
 * Spreads the rows of a table over lists keyed by character once, in build, so that match walks
 * just the one list that fits the scan position. Indexes are appended in rising row order, which
 * keeps the first claim the same as in the full walk that plain_scan_fl selects.
 */
#include "inline/rows.h"

void RowTable::build() {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        const auto index = static_cast<unsigned char>(i);
        if (row.text.empty()) {
            // The row joins the list of each character it may claim at; for the backslash that
            // means all 256 buckets, whatever character comes second.
            for (int c = 0; c < 256; ++c) {
                if (!row.at.empty() && row.at.find(static_cast<char>(c)) == std::string_view::npos) continue;
                if (c == '\\')
                    for (auto& bucket : after_backslash_) bucket.push_back(index);
                else
                    by_first_[static_cast<std::size_t>(c)].push_back(index);
            }
        } else if (row.text[0] != '\\') {
            by_first_[static_cast<unsigned char>(row.text[0])].push_back(index);
        } else if (row.text.size() == 1) {
            for (auto& bucket : after_backslash_) bucket.push_back(index);
        } else {
            after_backslash_[static_cast<unsigned char>(row.text[1])].push_back(index);
        }
    }
}

namespace {

// Row i claims the position: its consumed count, or 0.
int try_row(Scan& s, const Row& row) {
    // The index has compared two characters at most, so the whole literal is tested here.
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
    const std::vector<unsigned char>& candidates =
        c == '\\' ? after_backslash_[static_cast<unsigned char>(s.at(s.pos + 1))] : by_first_[c];
    for (unsigned char i : candidates)
        if (int n = try_row(s, rows_[i])) return n;
    return 0;
}
