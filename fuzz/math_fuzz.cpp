// libFuzzer target: the formula writer on any source.
//
// The first byte picks the display kind (or an inline formula); the rest is
// the formula's source. The result must be ASCII with its groups balanced;
// a display must be whole paragraphs, each beginning with the paragraph
// start given and ending with \par, none of its groups open across a \par.
// Its equations (\mmath groups) hold no escaped brace or backslash, which a
// reader skipping them would miscount, and no empty part that a reader
// shows as a placeholder box. A broken rule aborts, so libFuzzer keeps the
// input as a crash.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "extended/math/math_rtf.h"
#include "rtf/text.h"
#include "tests/rtfcheck/rtf_check.h"

namespace {

const char* const kinds[] = {
    "", "equation", "equation*", "align", "align*", "gather", "multline",
    "eqnarray", "displaymath", "[", "$$", "alignat",
};
constexpr std::string_view kStart = "\\pard\\plain\\qj ";

[[noreturn]] void broken(const char* rule, std::string_view src, const std::string& rtf) {
    std::fprintf(stderr, "math_fuzz: %s\n source [%.*s]\n rtf    [%s]\n", rule,
                 static_cast<int>(src.size()), src.data(), rtf.c_str());
    std::abort();
}

// Where the next \par control word at or after from begins (escaped
// backslashes and other control symbols skipped); npos when none.
std::size_t find_par(std::string_view rtf, std::size_t from) {
    for (std::size_t i = from; i < rtf.size(); ++i) {
        if (rtf[i] != '\\') continue;
        std::size_t j = i + 1;
        while (j < rtf.size() && ((rtf[j] >= 'a' && rtf[j] <= 'z') || (rtf[j] >= 'A' && rtf[j] <= 'Z'))) ++j;
        if (rtf.substr(i + 1, j - i - 1) == "par") return i;
        i = j == i + 1 ? i + 1 : j - 1;
    }
    return std::string_view::npos;
}

void check_groups(std::string_view piece, std::string_view src, const std::string& rtf) {
    if (!rtf_check(piece, RtfCheckOptions{RtfScope::kGroups, false}).empty())
        broken("groups not balanced", src, rtf);
}

void check_equations(const std::string& rtf, std::string_view src) {
    static const std::string_view empty_parts[] = {"{\\me}", "{\\mnum}", "{\\mden}", "{\\mlim}", "{\\me }"};
    for (std::size_t at = rtf.find("{\\*\\mmath"); at != std::string::npos; at = rtf.find("{\\*\\mmath", at + 1)) {
        int depth = 0;
        std::size_t end = at;
        for (; end < rtf.size(); ++end) {
            if (rtf[end] == '\\') {
                const char next = end + 1 < rtf.size() ? rtf[end + 1] : 0;
                if (next == '{' || next == '}' || next == '\\') broken("escaped brace or backslash in an equation", src, rtf);
                ++end;
            } else if (rtf[end] == '{') {
                ++depth;
            } else if (rtf[end] == '}' && --depth == 0) {
                break;
            }
        }
        const std::string_view equation = std::string_view(rtf).substr(at, end - at);
        for (std::string_view part : empty_parts)
            if (equation.find(part) != std::string_view::npos) broken("an empty part in an equation", src, rtf);
        // Every group of an equation opens with its control word, and a run
        // (\mr) holds characters, at most inside its normal-text group.
        for (std::size_t i = 0; i < equation.size(); ++i) {
            if (equation[i] == '\\') {
                ++i;
                continue;
            }
            if (equation[i] != '{') continue;
            const char next = i + 2 < equation.size() ? equation[i + 2] : 0;
            if (equation[i + 1] != '\\' || !((next >= 'a' && next <= 'z') || next == '*'))
                broken("a group in an equation without its control word", src, rtf);
            if (equation.compare(i, 5, "{\\mr ") == 0 || equation.compare(i, 5, "{\\mr{") == 0) {
                std::size_t j = i + 4;
                if (equation.compare(j, 7, "{\\mnor ") == 0) j += 7;
                for (; j < equation.size() && equation[j] != '}'; ++j) {
                    if (equation[j] == '\\') ++j;
                    else if (equation[j] == '{') broken("a run in an equation holds a group", src, rtf);
                }
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char* kind = kinds[data[0] % (sizeof kinds / sizeof kinds[0])];
    const std::string_view src(reinterpret_cast<const char*>(data) + 1, size - 1);
    int numbers = 0;
    MathHooks hooks;
    hooks.next_number = [&numbers] { return std::to_string(++numbers); };
    hooks.label = [](std::string_view, std::string_view) {};
    // The text writer's pieces: a line's text, or (every other one) a piece
    // that left its line, which the formula must write as plain characters.
    int pieces = 0;
    if (data[0] & 0x80)
        hooks.text = [&pieces](std::string_view t, const ShownFont&) {
            InlineRtf piece;
            if (++pieces % 2 == 0) {
                piece.rtf = "\\par\\pard ";
                piece.in_line = false;
            }
            piece.rtf += "{\\i ";
            append_text_rtf(piece.rtf, t.substr(0, 8));
            piece.rtf += "}";
            return piece;
        };
    std::string rtf;
    if (*kind == 0) {
        rtf = math_inline_rtf(src, hooks).rtf;
        if (find_par(rtf, 0) != std::string::npos) broken("paragraph mark inline", src, rtf);
        check_groups(rtf, src, rtf);
    } else {
        rtf = math_display_rtf(kind, src, kStart, hooks);
        std::size_t from = 0;
        if (rtf.empty()) broken("no paragraph", src, rtf);
        while (from < rtf.size()) {
            const std::size_t end = find_par(rtf, from);
            if (end == std::string::npos || rtf.compare(end, 5, "\\par\n") != 0)
                broken("paragraph without \\par and its line end", src, rtf);
            const std::string_view para = std::string_view(rtf).substr(from, end - from);
            if (para.substr(0, kStart.size()) != kStart) broken("paragraph without its start", src, rtf);
            check_groups(para, src, rtf);
            from = end + 5;
        }
    }
    for (char ch : rtf)
        if (static_cast<unsigned char>(ch) >= 0x80) broken("not ASCII", src, rtf);
    check_equations(rtf, src);
    return 0;
}
