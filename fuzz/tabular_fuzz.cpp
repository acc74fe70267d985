// libFuzzer target: the table writer on arbitrary tabular sources.
//
// Byte 0 picks the environment (tabular, tabular*, tabularx, longtable,
// array) and whether the table is centred; the rest is the source after
// "\begin{env}". The cell hook hands the LaTeX back as it is (braces and
// backslashes included, bytes above 127 as "?"), the worst a translator
// could do. Beyond crashes and sanitizer reports, the target aborts when the
// output has unbalanced groups or broken control words, a \row without its
// two \trowd (before the cells and again before it), a byte outside ASCII,
// or does not end in "\pard ".

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "extended/tables/tabular_rtf.h"
#include "rtf/text.h"
#include "tests/rtfcheck/rtf_check.h"

namespace {

const std::string_view envs[] = {"tabular", "tabular*", "tabularx", "longtable", "array"};

// Control words named word in rtf, control symbols skipped.
std::size_t count_word(std::string_view rtf, std::string_view word) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] != '\\') continue;
        std::size_t end = i + 1;
        while (end < rtf.size() && rtf[end] >= 'a' && rtf[end] <= 'z') ++end;
        if (end == i + 1) {
            ++i;  // a control symbol such as "\\"
            continue;
        }
        if (rtf.substr(i + 1, end - i - 1) == word) ++n;
        i = end - 1;
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view env = envs[data[0] % 5];
    const bool centred = (data[0] >> 3) & 1;
    const std::string_view source(reinterpret_cast<const char*>(data + 1), size - 1);
    // The text writer's pieces: the cell's source as text, except that every
    // third one left its line (a block put into it), which must not reach the table.
    int pieces = 0;
    const auto piece = [&pieces](std::string_view latex) {
        InlineRtf p;
        if (++pieces % 3 == 0) {
            p.rtf = "}\\pard\\cell\\row{";
            p.in_line = false;
        }
        append_text_rtf(p.rtf, latex);
        return p;
    };
    const CellHooks hooks{piece, [&piece](std::string_view latex, bool numbered) {
        InlineRtf p = piece(latex);
        if (numbered) p.rtf = "{\\b Table 1: }" + p.rtf;
        return p;
    }, [](const std::string&) {}, [](std::string_view, std::string_view spec) { return spec.empty() ? 0 : 1 + static_cast<int>(spec.size() % 7); }, RowColors{2, ShadeSpec{{}, "a"}, ShadeSpec{{}, "bb"}}};
    const std::string rtf = tabular_rtf(env, source, centred, hooks);
    if (!rtf_check(rtf, RtfCheckOptions{RtfScope::kGroups, false}).empty()) std::abort();
    // a row's properties stand before its cells and again before \row
    if (count_word(rtf, "trowd") != 2 * count_word(rtf, "row")) std::abort();
    // every cell is one paragraph of the table: nothing a piece wrote ends it
    if (count_word(rtf, "cell") != count_word(rtf, "intbl")) std::abort();
    if (count_word(rtf, "pard") != count_word(rtf, "intbl") + 1) std::abort();
    for (char c : rtf)
        if (static_cast<unsigned char>(c) >= 0x80) std::abort();
    if (rtf.size() < 6 || rtf.compare(rtf.size() - 6, 6, "\\pard ") != 0) std::abort();
    return 0;
}
