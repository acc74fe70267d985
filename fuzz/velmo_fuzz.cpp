// libFuzzer target: one whole run of velmo, in-process, per input.
//
// The first byte of the input picks the options (the default mode or the
// extended one, -x, with some of the others); the rest is written to
// name.tex in a private directory of this process, beside a small
// preamble.rtf, and "velmo [options] name" is run on it. After the run the
// target checks what a run must never do, whatever the input:
//   - end with a status other than 0, 1 or -1;
//   - change the input file;
//   - end with status 0 without a whole document in name.rtf (the preamble
//     at its front, a last line "\par }" with one brace or more, and groups
//     that nest: none closes the document's group before that last line).
// A broken rule aborts, so libFuzzer keeps the input as a crash.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "driver/run.h"
#include "state/options.h"

namespace {

constexpr std::string_view kPreamble =
    "{\\rtf1\\ansi\\ansicpg1250\\deff53\n"
    "{\\fonttbl{\\f1\\fnil Symbol;}{\\f21\\fmodern Courier New;}{\\f52\\fnil Symbol;}"
    "{\\f53\\froman Times New Roman;}}\n";
constexpr std::string_view kEnd = "\\par }\n";
// The extended mode adds the font of formula signs to the preamble's font table.
constexpr std::string_view kFontTable = "{\\fonttbl";
constexpr std::string_view kMathFont = "{\\f90\\fnil\\fcharset0 Cambria Math;}";

// The document's group, opened by its first byte, closes at its very last
// "}" and no earlier; a brace after an odd number of backslashes is a
// literal one.
bool groups_nest(std::string_view text) {
    const std::size_t last = text.rfind('}');
    int depth = 0;
    bool escaped = false;   // an odd run of backslashes stands right before
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            escaped = !escaped;
            continue;
        }
        if (!escaped && c == '{') ++depth;
        if (!escaped && c == '}' && (--depth < 0 || (depth == 0 && i != last))) return false;
        escaped = false;
    }
    return depth == 0;
}

struct OptionSet {
    int argc;
    const char* argv[6];
};

const OptionSet kOptionSets[] = {
    {2, {"velmo", "name"}},
    {3, {"velmo", "-se", "name"}},
    {3, {"velmo", "-st", "name"}},
    {3, {"velmo", "-sf", "name"}},
    {4, {"velmo", "-lang", "ENG", "name"}},
    {3, {"velmo", "-utf8", "name"}},
    // -notex: TeX's pictures stay placeholders (no TeX run per input).
    {4, {"velmo", "-x", "-notex", "name"}},
    {5, {"velmo", "-x", "-notex", "-utf8", "name"}},
    {6, {"velmo", "-x", "-notex", "-lang", "ENG", "name"}},
    {5, {"velmo", "-x", "-notex", "-se", "name"}},
};
constexpr std::size_t kOptionCount = sizeof kOptionSets / sizeof kOptionSets[0];

std::string work_dir;

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "velmo_fuzz: %s\n", what);
    std::abort();
}

bool write_file(const char* name, std::string_view text) {
    std::FILE* fp = std::fopen(name, "wb");
    if (!fp) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), fp) == text.size();
    return std::fclose(fp) == 0 && ok;
}

bool read_file(const char* name, std::string& text) {
    text.clear();
    std::FILE* fp = std::fopen(name, "rb");
    if (!fp) return false;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) text.append(buf, n);
    std::fclose(fp);
    return true;
}

void remove_work_dir() {
    if (work_dir.empty()) return;
    if (chdir("/") != 0) return;
    for (const char* name : {"name.tex", "name.rtf", "preamble.rtf"})
        std::remove((work_dir + "/" + name).c_str());
    rmdir(work_dir.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // velmo copies this file in place of the local preamble when it exists.
    struct stat st;
    if (stat("/usr/local/src/preamble.rtf", &st) == 0)
        broken("/usr/local/src/preamble.rtf exists; remove it before fuzzing");
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/velmo-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) broken("cannot create a temporary directory");
    work_dir = pattern;
    if (chdir(work_dir.c_str()) != 0) broken("cannot enter the temporary directory");
    std::atexit(remove_work_dir);
    if (!write_file("preamble.rtf", kPreamble)) broken("cannot write preamble.rtf");
    // The progress lines of every run; libFuzzer reports on standard error.
    if (!std::freopen("/dev/null", "w", stdout)) broken("cannot silence standard output");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const OptionSet& opts = kOptionSets[size ? data[0] % kOptionCount : 0];
    std::string_view input;
    if (size > 1) input = std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1);

    std::remove("name.rtf");
    if (!write_file("name.tex", input)) broken("cannot write name.tex");

    reset_all_state();
    int status = velmo_main(opts.argc, opts.argv);

    if (status != 0 && status != 1 && status != -1) broken("exit status outside 0, 1, -1");
    std::string text;
    if (!read_file("name.tex", text) || text != input) broken("the input file was changed");
    if (status == 0) {
        std::string preamble(kPreamble);
        if (std::string_view(opts.argv[1]) == "-x")
            preamble.insert(preamble.find(kFontTable) + kFontTable.size(), kMathFont);
        if (!read_file("name.rtf", text)) broken("status 0 but no name.rtf");
        const std::size_t last_line = text.rfind("\\par }");
        if (text.size() < preamble.size() + kEnd.size() ||
            text.compare(0, preamble.size(), preamble) != 0 || last_line == std::string::npos ||
            text.find_first_not_of('}', last_line + 6) != text.size() - 1 || text.back() != '\n')
            broken("status 0 but name.rtf is not a whole document");
        if (!groups_nest(text)) broken("status 0 but the groups of name.rtf do not nest");
    }
    return 0;
}
