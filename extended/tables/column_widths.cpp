/*
 * Turns a table's columns and the measured extents of its cells into right edges in twips. Each
 * column starts at its fixed width or at kAutoMinTwips, the cells then widen the l, c and r ones,
 * and the total is compared with the table's width to decide whether those shrink, make way for X
 * columns or are spread out. The helpers change one vector of widths in place, so the order of the
 * passes matters: minimums and natural widths must be settled before anything is fitted.
 */
#include "extended/tables/column_widths.h"

#include <algorithm>
#include <utility>

namespace {

// Widens the l, c and r columns among first..last evenly by what they lack of need.
void widen(std::vector<long long>& widths, const std::vector<ColumnSpec>& columns, int first, int last, long long need) {
    long long have = 0;
    int autos = 0;
    for (int k = first; k <= last; ++k) {
        have += widths[static_cast<std::size_t>(k)];
        if (columns[static_cast<std::size_t>(k)].width <= 0 && !columns[static_cast<std::size_t>(k)].stretch) ++autos;
    }
    if (need <= have || autos == 0) return;
    // Rounded up, so that the columns reach need rather than stop a twip short: 280 lacking over 3
    // columns gives each 94, 282 in all.
    const long long each = (need - have + autos - 1) / autos;
    for (int k = first; k <= last; ++k) {
        const ColumnSpec& c = columns[static_cast<std::size_t>(k)];
        if (c.width <= 0 && !c.stretch) widths[static_cast<std::size_t>(k)] += each;
    }
}

// Sets the columns of which to target in all, in proportion to their widths
// now, each at least its minimum; the sum is target unless the minimums
// forbid it.
void share(std::vector<long long>& widths, const std::vector<std::size_t>& which, long long target,
           const std::vector<long long>& mins) {
    std::vector<bool> at_min(which.size(), false);
    // A round that clamps a column is followed by another, since the clamped one changes the room
    // left for the rest. Every repeat clamps at least one more, so which.size() + 1 rounds are
    // enough.
    for (std::size_t round = 0; round <= which.size(); ++round) {
        long long room = target, sum = 0;
        for (std::size_t k = 0; k < which.size(); ++k) {
            if (at_min[k]) room -= mins[which[k]];
            else sum += widths[which[k]];
        }
        bool clamped = false;
        for (std::size_t k = 0; k < which.size(); ++k) {
            if (at_min[k]) continue;
            // With widths 1000 and 400, minimums of 360 and a target of 900, the second would get
            // 257 and is clamped; the next round gives the first the remaining 540. Testing sum
            // first keeps the division from a zero divisor.
            if (room <= 0 || sum <= 0 || widths[which[k]] * room / sum < mins[which[k]]) at_min[k] = clamped = true;
        }
        if (clamped) continue;
        // running sums, so that the rounding loses nothing
        long long before = 0, done = 0;
        for (std::size_t k = 0; k < which.size(); ++k) {
            if (at_min[k]) continue;
            before += widths[which[k]];
            // Three columns of 500 brought to 1000 end at 333, 666 and 1000, so they get 333, 333
            // and 334.
            const long long upto = before * room / sum;
            widths[which[k]] = upto - done;
            done = upto;
        }
        break;
    }
    for (std::size_t k = 0; k < which.size(); ++k)
        if (at_min[k]) widths[which[k]] = mins[which[k]];
}

// Widens the columns of which evenly to target in all.
void spread(std::vector<long long>& widths, const std::vector<std::size_t>& which, long long target) {
    long long extra = target;
    for (std::size_t k : which) extra -= widths[k];
    if (extra <= 0 || which.empty()) return;
    const auto n = static_cast<long long>(which.size());
    for (std::size_t k = 0; k < which.size(); ++k) {
        const auto i = static_cast<long long>(k);
        // Differences of running shares, so nothing is lost: 10 over 3 columns gives 3, 3 and 4.
        widths[which[k]] += extra * (i + 1) / n - extra * i / n;
    }
}

}  // namespace

std::vector<int> column_edges(const std::vector<ColumnSpec>& columns, const std::vector<CellExtent>& cells,
                              int width, TableFill fill) {
    const int n = static_cast<int>(columns.size());
    std::vector<long long> widths(columns.size());
    std::vector<std::size_t> autos, stretches;
    long long fixed = 0;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const ColumnSpec& c = columns[k];
        if (c.width > 0) {
            widths[k] = c.width;
            fixed += c.width;
        } else {
            widths[k] = kAutoMinTwips;
            (c.stretch ? stretches : autos).push_back(k);
        }
    }
    auto in_table = [n](const CellExtent& e) { return e.first >= 0 && e.first <= e.last && e.last < n; };
    // The narrowest each column may get: its widest word, unless squeezed.
    const long long floor = fill == TableFill::squeeze && n > 0 ? std::min<long long>(kAutoMinTwips, width / n)
                                                                : kAutoMinTwips;
    // Squeezing 100 columns into 9000 twips lowers the floor to 90 each, so the minimums together
    // still fit.
    std::vector<long long> mins(columns.size(), std::max<long long>(floor, 1));
    if (fill != TableFill::squeeze)
        for (const CellExtent& e : cells)
            if (in_table(e) && e.first == e.last)
                mins[static_cast<std::size_t>(e.first)] = std::max<long long>(
                    mins[static_cast<std::size_t>(e.first)], std::min<long long>(e.word + kCellPaddingTwips, width));
    // One-column cells go first, so that a spanning cell then adds only what its columns still
    // lack together.
    for (const CellExtent& e : cells)
        if (in_table(e) && e.first == e.last) widen(widths, columns, e.first, e.last, e.twips + kCellPaddingTwips);
    for (const CellExtent& e : cells)
        if (in_table(e) && e.first < e.last) widen(widths, columns, e.first, e.last, e.twips + kCellPaddingTwips);

    long long natural = 0;
    for (std::size_t k : autos) natural += widths[k];
    // Negative when the fixed columns alone pass width; share then puts the l, c and r columns at
    // their minimums.
    const long long room = width - fixed;
    if (!stretches.empty()) {
        // X columns take what the others leave, the others shrinking first
        const long long for_x = static_cast<long long>(stretches.size()) * kAutoMinTwips;
        if (natural > room - for_x) share(widths, autos, room - for_x, mins);
        long long left = room;
        for (std::size_t k : autos) left -= widths[k];
        const long long each = std::max<long long>(left / static_cast<long long>(stretches.size()), kAutoMinTwips);
        for (std::size_t k : stretches) widths[k] = each;
    } else if (natural > room) {
        share(widths, autos, room, mins);
    } else if (fill == TableFill::fill) {
        spread(widths, autos, room);  // as \extracolsep{\fill} puts the space between the columns
    }
    std::vector<int> edges;
    edges.reserve(columns.size());
    long long edge = 0;
    for (long long w : widths) {
        // Capped at 2^30 so that the sum still fits an int.
        edge = std::min<long long>(edge + w, 1LL << 30);
        edges.push_back(static_cast<int>(edge));
    }
    return edges;
}
