// The translator skips positions and rows that cannot match; with
// plain_scan_fl it tries every row at every position. Both must give the
// same lines and leave the same flags.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "driver/run.h"
#include "inline/scan.h"
#include "output/fonts.h"
#include "state/options.h"
#include "tests/support/both_ways.h"

namespace {

// Translates line both ways from the same state; reports any difference.
void expect_same(const std::string& line, const EngineState& before) {
    // Both translations start from the same saved state, so a difference can only come from the
    // way the rows are tried.
    const BothWays r = translate_both_ways(line, before);
    ASSERT_EQ(r.plain, r.fast) << "line [" << line << "] math " << before.math << " eq " << before.eq
                               << " verb " << before.verb;
    // Equal text is not enough: a flag left different would only show up in a later line.
    ASSERT_TRUE(r.after_plain == r.after_fast) << "flags differ after [" << line << "]";
}

// Whole commands stand beside bare backslashes, single braces and unfinished arguments, so that
// joining them at random also gives broken and overlapping constructs.
const char* const pieces[] = {
    "\\", "{", "}", "$", "~", "-", "--", "^", "_", "&", "\\&", "0", "7", "3.14", "x", "ab", " ",
    "\\v c", "\\v{s}", "\\' C", "\\dj ", "\\%", "\\~", "\\circ", "\\\\", "\\vspace{1cm}", "\\hspace*{2pt}",
    "\\hfill", "\\small", "\\bf", "\\em", "\\tt", "\\Huge", "\\backslash ", "\\verb|", "\\verb", "|", "\\ref{a}",
    "\\[", "\\]", "\\noindent", "\\footnote{", "\\begin{center}", "\\end{center}", "\\sloppy", "\\begin{x}",
    "\\end{document}", "\\end{y}", "\\mathrm{d}", "\\alpha", "\\beta", "\\varepsilon", "\\Omega", "\\pm",
    "\\approx", "\\parallel", "\\mid", "\\sinh", "\\sin", "\\ln", "\\sqrt{", "\\sqrt[3]{x}", "\\frac{a+b}{c}",
    "\\frac{1}{", "\\nonumber", "\\int", "\\sum", "\\Leftrightarrow", "\\leq", "\\cdots", "\\left(", "\\right)",
    "\\Re", "\\Im", "\\newline", "\\pagebreak", "\\label{k}", "\\\\ ", "\t", "\xc4\x8d", "*",
};

TEST(FastPath, RandomLinesTranslateAlikeInEveryMode) {
    reset_all_state();
    copy_fixed(lang_S, "\\lang1050");
    set_pass_fonts();
    // A fixed seed gives the same lines on every run, so a failure can be repeated; the unsigned
    // arithmetic wraps by definition.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat quickly, bit 0 simply alternating, which would
        // spoil the "% 2" draws; the shift drops them.
        return seed >> 8;
    };
    const std::size_t n_pieces = std::size(pieces);
    for (int round = 0; round < 20000; ++round) {
        std::string line;
        const int count = 1 + static_cast<int>(next() % 12);
        for (int i = 0; i < count; ++i) line += pieces[next() % n_pieces];
        if (next() % 2) line += ' ';
        // Both passes are drawn because \ref is left alone in pass 1 and replaced in pass 2.
        Pass_int = 1 + static_cast<int>(next() % 2);
        // Values in a braced list are evaluated left to right, so the draws land in the same
        // fields with every compiler.
        EngineState before{static_cast<int>(next() % 2), static_cast<int>(next() % 2), static_cast<int>(next() % 2),
                     0, 0, 0, Curfnt_S};
        // About one round in five starts inside verb text; the delimiter is picked from four
        // characters, a blank and a letter among them.
        if (next() % 5 == 0) {
            before.verb = 1;
            before.verbc = "| *x"[next() % 4];
        }
        expect_same(line, before);
        // A fatal assertion in expect_same leaves only that helper, so the loop has to stop
        // itself.
        if (HasFatalFailure()) return;
    }
}

// Six documents of the corpus of real documents, read from shared/corpus in
// the folder above the source tree; skipped when none of them is there.
TEST(FastPath, RealDocumentsTranslateAlike) {
    const std::string dir = std::string(VELMO_SOURCE_DIR) + "/../shared/corpus/";
    const char* const names[] = {"l2r_eqns.tex", "l2r_misc3.tex", "l2r_accentchars.tex", "l2r_linux.tex",
                                 "en_fer_thesis_fault_injection.tex", "sr_cyr_trig_diplomski.tex"};
    int files = 0;
    for (const char* name : names) {
        std::ifstream in(dir + name, std::ios::binary);
        // A missing document is passed over, so part of the corpus is still tested.
        if (!in) continue;
        ++files;
        // Each document starts afresh; an open formula or font from the one before must not leak
        // in.
        reset_all_state();
        copy_fixed(lang_S, "\\lang1050");
        set_pass_fonts();
        Pass_int = 2;
        std::string line;
        EngineState state = save_engine_state();
        while (std::getline(in, line)) {
            // The blank stands for the one that ends a body line.
            expect_same(line + " ", state);
            if (HasFatalFailure()) return;
            // The state after this line is the start of the next, so formulas and verb text that
            // run over several lines are followed as in a real run.
            state = save_engine_state();
        }
    }
    if (files == 0)
        GTEST_SKIP() << "the corpus of real documents is not at " << dir
                     << " (none of its six documents found there)";
}

}  // namespace
