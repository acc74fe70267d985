#include "inline/rows.h"

void RowTable::build() {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const std::string_view text = rows_[i].text;
        const auto index = static_cast<unsigned char>(i);
        if (text.empty() || (text[0] == '\\' && text.size() == 1)) {
            for (auto& bucket : after_backslash_) bucket.push_back(index);
            if (text.empty()) other_.push_back(index);
        } else if (text[0] == '\\') {
            after_backslash_[static_cast<unsigned char>(text[1])].push_back(index);
        } else {
            other_.push_back(index);
        }
    }
}

namespace {

// Row i claims the position: its consumed count, or 0.
int try_row(Scan& s, const Row& row) {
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
    const std::vector<unsigned char>& candidates =
        s.cur() == '\\' ? after_backslash_[static_cast<unsigned char>(s.at(s.pos + 1))] : other_;
    for (unsigned char i : candidates)
        if (int n = try_row(s, rows_[i])) return n;
    return 0;
}
