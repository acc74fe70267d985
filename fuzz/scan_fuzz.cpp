// libFuzzer target: the translator's fast path against its plain walk.
//
// The translator passes over characters and rows that cannot match; with
// plain_scan_fl set it tries every row at every position. Each line of the
// input is translated both ways from the same state (the first byte picks
// math, equation, eqnarray and verb mode, the pass and the language) and
// both must give the same line and leave the same flags. A difference aborts,
// so libFuzzer keeps the input as a crash.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "driver/run.h"
#include "inline/scan.h"
#include "output/fonts.h"
#include "state/options.h"
#include "tests/support/both_ways.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The \mathrm message goes to standard output; libFuzzer reports on standard error.
    if (!std::freopen("/dev/null", "w", stdout)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t modes = data[0];
    reset_all_state();
    copy_fixed(lang_S, modes & 0x40 ? "" : "\\lang1050");
    set_pass_fonts();
    Pass_int = modes & 0x20 ? 2 : 1;
    mathfl_int = modes & 1;
    eqfl_int = (modes >> 1) & 1;
    eqnfl_int = (modes >> 2) & 1;
    if (modes & 0x08) {
        verbfl_int = 1;
        verbc = (modes & 0x10) ? ' ' : '|';
    }
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    while (!rest.empty()) {
        std::size_t nl = rest.find('\n');
        std::string line(rest.substr(0, nl));
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
        line += ' ';
        const BothWays r = translate_both_ways(line, save_engine_state());
        if (!r.same()) {
            std::fprintf(stderr, "scan_fuzz: the fast path differs on [%s]:\n fast  [%s]\n plain [%s]\n",
                         line.c_str(), r.fast.c_str(), r.plain.c_str());
            std::abort();
        }
    }
    return 0;
}
