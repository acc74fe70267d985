#include "extended/tables/column_widths.h"
#include "input/ascii.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kBodySize = 24;         // \fs of the body font: 12 pt
constexpr int kFixedFont = 21;        // \f21: the fixed-width font the text writer switches to
constexpr int kFixedPermille = 600;   // its letters, in thousandths of the size
constexpr int kOtherPermille = 500;   // a letter past ASCII (\'hh, \uN)
constexpr int kWidePermille = 1000;   // ... from the CJK blocks on
constexpr int kMarginPercent = 110;   // another reader's fonts run a little wider
constexpr int kBoldPercent = 112;     // bold letters of a Times face, against its roman ones
constexpr int kDepthMax = 200;        // groups whose font size is kept; deeper ones share it
constexpr long long kTwipsMax = 1 << 24;

// Widths of the printable ASCII letters in a Times face (what readers show for
// the body font), in thousandths of the font size, from ' ' to '~'.
constexpr short kPermille[95] = {
    250, 333, 408, 500, 500, 833, 778, 333, 333, 333, 500, 564, 250, 333, 250, 278,  //  !"#$%&'()*+,-./
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 278, 278, 564, 564, 564, 444,  // 0-9 :;<=>?
    921, 722, 667, 667, 722, 611, 556, 722, 722, 333, 389, 722, 611, 889, 722, 722,  // @A-O
    556, 722, 667, 556, 611, 722, 722, 944, 722, 722, 611, 333, 278, 333, 469, 500,  // P-Z [\]^_
    333, 444, 500, 444, 500, 444, 333, 500, 500, 278, 278, 500, 278, 778, 500, 500,  // `a-o
    500, 500, 333, 389, 278, 500, 500, 722, 500, 500, 444, 480, 200, 480, 541,       // p-z {|}~
};


// Control words whose group is never shown in the cell.
bool is_hidden_destination(std::string_view word) {
    static const std::string_view words[] = {"footnote", "fonttbl", "colortbl", "stylesheet", "info",
                                             "header", "footer", "fldinst", "xe", "tc", "bkmkstart",
                                             "bkmkend", "nonshppict", "v"};
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

// Thousandths of the font size that a control word shows; -1 for none.
int symbol_permille(std::string_view word) {
    struct Symbol {
        std::string_view word;
        int permille;
    };
    static const Symbol symbols[] = {
        {"emdash", 1000}, {"endash", 500}, {"bullet", 350}, {"lquote", 333}, {"rquote", 333},
        {"ldblquote", 444}, {"rdblquote", 444}, {"emspace", 1000}, {"enspace", 500}, {"qmspace", 250},
        {"tab", 1500}, {"chftn", 333},
    };
    for (const Symbol& s : symbols)
        if (s.word == word) return s.permille;
    return -1;
}

struct Reader {
    std::string_view rtf;
    std::size_t at = 0;
    long long line = 0;  // hundredths of a twip on the current line
    long long widest = 0;
    long long word_now = 0;  // hundredths of a twip of the current word
    long long widest_word = 0;
    struct Font {
        int size;
        bool fixed;
        bool bold;
        bool script;   // raised or lowered: readers show it at two thirds of size
    };
    std::vector<Font> fonts{{kBodySize, false, false, false}};  // per group
    int deeper = 0;  // groups opened past kDepthMax

    // a letter of permille thousandths of the font size (in half points, ten twips each)
    void add(int permille) {
        const auto [font_size, fixed, bold, script] = fonts.back();
        const int size = script ? font_size * 2 / 3 : font_size;
        long long hundredths = static_cast<long long>(fixed ? kFixedPermille : permille) * size * kMarginPercent / 100;
        if (bold) hundredths = hundredths * kBoldPercent / 100;
        line = std::min<long long>(line + hundredths, kTwipsMax * 100);
        word_now = std::min<long long>(word_now + hundredths, kTwipsMax * 100);
    }
    void add_twips(long long twips) {
        line = std::min<long long>(line + twips * 100, kTwipsMax * 100);
        word_now = std::min<long long>(word_now + twips * 100, kTwipsMax * 100);
    }
    // A blank: a line may break here.
    void add_blank() {
        end_word();
        add(kPermille[0]);
        word_now = 0;
    }
    void end_word() {
        widest_word = std::max(widest_word, word_now);
        word_now = 0;
    }
    void end_line() {
        widest = std::max(widest, line);
        line = 0;
        end_word();
    }
    void open() {
        if (fonts.size() < kDepthMax) fonts.push_back(fonts.back());
        else ++deeper;
    }
    void close() {
        if (deeper > 0) --deeper;
        else if (fonts.size() > 1) fonts.pop_back();
    }

    // Skips the group whose "{" is at at; a picture's goal width counts.
    void skip_group(bool picture) {
        int depth = 0;
        long long goal = 0;
        while (at < rtf.size()) {
            const char c = rtf[at];
            if (c == '\\') {
                std::size_t end = at + 1;
                while (end < rtf.size() && is_ascii_letter(rtf[end])) ++end;
                const std::string_view word = rtf.substr(at + 1, end - at - 1);
                long long number = 0;
                while (end < rtf.size() && rtf[end] >= '0' && rtf[end] <= '9' && number < kTwipsMax)
                    number = number * 10 + (rtf[end++] - '0');
                if (picture && depth == 1 && word == "picwgoal") goal = number;
                at = std::max(end, at + 2);
                continue;
            }
            ++at;
            if (c == '{') ++depth;
            if (c == '}' && --depth == 0) break;
        }
        add_twips(goal);
    }

    // A control word or symbol at at.
    void control() {
        std::size_t end = at + 1;
        if (end >= rtf.size()) {
            at = end;
            return;
        }
        if (!is_ascii_letter(rtf[end])) {  // a control symbol
            const char symbol = rtf[end];
            at = end + 1;
            if (symbol == '\'') {
                at = std::min(at + 2, rtf.size());
                add(kOtherPermille);
            } else if (symbol == '~') {
                add(kPermille[0]);
            } else if (symbol == '_') {
                add(kPermille['-' - ' ']);
            } else if (symbol == '{' || symbol == '}' || symbol == '\\') {
                add(kPermille[symbol - ' ']);
            }
            return;
        }
        while (end < rtf.size() && is_ascii_letter(rtf[end])) ++end;
        const std::string_view word = rtf.substr(at + 1, end - at - 1);
        bool negative = false;
        if (end < rtf.size() && rtf[end] == '-') negative = true, ++end;
        long long number = 0;
        bool has_number = false;
        while (end < rtf.size() && rtf[end] >= '0' && rtf[end] <= '9') {
            if (number < kTwipsMax) number = number * 10 + (rtf[end] - '0');
            has_number = true;
            ++end;
        }
        if (end < rtf.size() && rtf[end] == ' ') ++end;
        at = end;
        if (word == "line" || word == "par") return end_line();
        if (word == "fs" && has_number && number > 0) fonts.back().size = static_cast<int>(std::min(number, 400LL));
        if (word == "f") fonts.back().fixed = has_number && number == kFixedFont;
        if (word == "b") fonts.back().bold = !has_number || number != 0;
        if (word == "plain") fonts.back() = {kBodySize, false, false, false};
        if (word == "super" || word == "sub") fonts.back().script = true;
        if (word == "nosupersub") fonts.back().script = false;
        if (word == "u" && has_number) {
            const long long code = negative ? 65536 - number : number;  // above 32767 written negative
            add(code >= 0x2E80 ? kWidePermille : kOtherPermille);
            // the fallback letter after it is not shown
            if (at + 3 < rtf.size() && rtf[at] == '\\' && rtf[at + 1] == '\'') at += 4;
            else if (at < rtf.size() && rtf[at] != '\\' && rtf[at] != '{' && rtf[at] != '}') ++at;
            return;
        }
        if (word == "tab" || word == "emspace" || word == "enspace" || word == "qmspace") end_word();
        if (const int permille = symbol_permille(word); permille >= 0) add(permille);
    }

    // The word just after the "{" at at, with "\*" read as "*".
    std::string_view first_word() const {
        if (at + 2 >= rtf.size() || rtf[at + 1] != '\\') return {};
        if (rtf[at + 2] == '*') return "*";
        std::size_t end = at + 2;
        while (end < rtf.size() && is_ascii_letter(rtf[end])) ++end;
        return rtf.substr(at + 2, end - at - 2);
    }

    long long run() {
        while (at < rtf.size()) {
            const char c = rtf[at];
            if (c == '{') {
                const std::string_view word = first_word();
                if (word == "*" || is_hidden_destination(word) || word == "pict") {
                    skip_group(word == "pict");
                    continue;
                }
                open();
                ++at;
            } else if (c == '}') {
                close();
                ++at;
            } else if (c == '\\') {
                control();
            } else {
                ++at;
                const auto u = static_cast<unsigned char>(c);
                if (u == ' ') add_blank();
                else if (u > ' ' && u <= '~') add(kPermille[u - ' ']);
                else if (u >= 0xC0) add(kOtherPermille);  // a UTF-8 letter, counted at its first byte
            }
        }
        end_line();
        return widest;
    }
};

// Widens the l, c and r columns among first..last evenly by what they lack of need.
void widen(std::vector<long long>& widths, const std::vector<ColumnSpec>& columns, int first, int last, long long need) {
    long long have = 0;
    int autos = 0;
    for (int k = first; k <= last; ++k) {
        have += widths[static_cast<std::size_t>(k)];
        if (columns[static_cast<std::size_t>(k)].width <= 0 && !columns[static_cast<std::size_t>(k)].stretch) ++autos;
    }
    if (need <= have || autos == 0) return;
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
    for (std::size_t round = 0; round <= which.size(); ++round) {
        long long room = target, sum = 0;
        for (std::size_t k = 0; k < which.size(); ++k) {
            if (at_min[k]) room -= mins[which[k]];
            else sum += widths[which[k]];
        }
        bool clamped = false;
        for (std::size_t k = 0; k < which.size(); ++k) {
            if (at_min[k]) continue;
            if (room <= 0 || sum <= 0 || widths[which[k]] * room / sum < mins[which[k]]) at_min[k] = clamped = true;
        }
        if (clamped) continue;
        // running sums, so that the rounding loses nothing
        long long before = 0, done = 0;
        for (std::size_t k = 0; k < which.size(); ++k) {
            if (at_min[k]) continue;
            before += widths[which[k]];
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
        widths[which[k]] += extra * (i + 1) / n - extra * i / n;
    }
}

}  // namespace

int rtf_text_twips(std::string_view rtf) {
    Reader r;
    r.rtf = rtf;
    return static_cast<int>(std::min(r.run() / 100, kTwipsMax));
}

int rtf_word_twips(std::string_view rtf) {
    Reader r;
    r.rtf = rtf;
    r.run();
    return static_cast<int>(std::min(r.widest_word / 100, kTwipsMax));
}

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
    std::vector<long long> mins(columns.size(), std::max<long long>(floor, 1));
    if (fill != TableFill::squeeze)
        for (const CellExtent& e : cells)
            if (in_table(e) && e.first == e.last)
                mins[static_cast<std::size_t>(e.first)] = std::max<long long>(
                    mins[static_cast<std::size_t>(e.first)], std::min<long long>(e.word + kCellPaddingTwips, width));
    for (const CellExtent& e : cells)
        if (in_table(e) && e.first == e.last) widen(widths, columns, e.first, e.last, e.twips + kCellPaddingTwips);
    for (const CellExtent& e : cells)
        if (in_table(e) && e.first < e.last) widen(widths, columns, e.first, e.last, e.twips + kCellPaddingTwips);

    long long natural = 0;
    for (std::size_t k : autos) natural += widths[k];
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
        edge = std::min<long long>(edge + w, 1LL << 30);
        edges.push_back(static_cast<int>(edge));
    }
    return edges;
}
