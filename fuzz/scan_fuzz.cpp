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

#include "driver/fonts.h"
#include "driver/options.h"
#include "driver/passes.h"
#include "inline/engine.h"

namespace {

struct State {
    int math, eq, eqn, verb, nonumb;
    char verbc;
    std::string font;
    bool operator==(const State&) const = default;
};

State save() { return {mathfl_int, eqfl_int, eqnfl_int, verbfl_int, nonumb_int, verbc, Curfnt_S}; }

void restore(const State& s) {
    mathfl_int = s.math;
    eqfl_int = s.eq;
    eqnfl_int = s.eqn;
    verbfl_int = s.verb;
    nonumb_int = s.nonumb;
    verbc = s.verbc;
    copy_fixed(Curfnt_S, s.font);
}

}  // namespace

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
        const State before = save();
        plain_scan_fl = true;
        std::string plain = line;
        slovix(plain);
        const State after_plain = save();
        restore(before);
        plain_scan_fl = false;
        std::string fast = line;
        slovix(fast);
        if (fast != plain || !(save() == after_plain)) {
            std::fprintf(stderr, "scan_fuzz: the fast path differs on [%s]:\n fast  [%s]\n plain [%s]\n",
                         line.c_str(), fast.c_str(), plain.c_str());
            std::abort();
        }
    }
    return 0;
}
