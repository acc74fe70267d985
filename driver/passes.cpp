#include "driver/passes.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "driver/dispatch.h"
#include "driver/fonts.h"
#include "driver/headings.h"
#include "driver/options.h"
#include "driver/output.h"
#include "environments/registry.h"
#include "environments/table.h"
#include "inline/engine.h"
#include "runtime/stop.h"
#include "runtime/strings.h"

int Pass_int = 1;
int PassMax_int = 2;
std::string line_S;

namespace {

constexpr const char* kSharedPreamble = "/usr/local/src/preamble.rtf";
constexpr const char* kLocalPreamble = "preamble.rtf";

const char* preamble_name() { return EXISTS(kSharedPreamble) ? kSharedPreamble : kLocalPreamble; }

// Buffers of the input and the output: a pass reads and writes whole files
// front to back, so large buffers save most of the system calls. The input
// is read in blocks into its own buffer, from which lines are cut as fgets
// would cut them.
constexpr std::size_t kStreamBuf = 1 << 18;
char out_buf[kStreamBuf];

struct InputBlock {
    char data[kStreamBuf];
    std::size_t pos = 0;   // next unread byte
    std::size_t len = 0;   // bytes in data
};
InputBlock input;

// True when a byte of the input is waiting; reads the next block when needed.
bool input_waiting() {
    if (input.pos < input.len) return true;
    input.pos = 0;
    input.len = std::fread(input.data, 1, sizeof input.data, fp_1);
    if (input.len == 0 && std::ferror(fp_1)) {
        int err = errno;
        fail(1, stderr, "Can't read file %s: %s\n", fn1__S, std::strerror(err));
    }
    return input.len > 0;
}

// One read of the input as fgets into a buffer of 1025 bytes reads it: up to
// and including a newline, at most 1024 characters. The characters up to a
// zero byte, if any, are kept, less a final newline; n is their number.
bool read_input_piece(FixedStr& buf, std::size_t& n) {
    std::size_t got = 0;
    bool newline = false;
    while (got < static_cast<std::size_t>(kStrMax) && !newline && input_waiting()) {
        const char* from = input.data + input.pos;
        std::size_t take = input.len - input.pos;
        if (take > kStrMax - got) take = kStrMax - got;
        if (const void* nl = std::memchr(from, '\n', take)) {
            take = static_cast<std::size_t>(static_cast<const char*>(nl) - from) + 1;
            newline = true;
        }
        std::memcpy(buf + got, from, take);
        got += take;
        input.pos += take;
    }
    buf[got] = '\0';
    if (got == 0) {
        n = 0;
        return false;
    }
    if (const void* zero = std::memchr(buf, '\0', got)) {
        n = static_cast<std::size_t>(static_cast<const char*>(zero) - buf);
        return true;
    }
    n = newline ? got - 1 : got;
    buf[n] = '\0';
    return true;
}

// One read of at most 1024 characters with the newline removed; false at end
// of input. n is the length of what is left (up to a zero byte, if any).
bool read_piece(std::FILE* fp, FixedStr& buf, const char* name, std::size_t& n) {
    if (!std::fgets(buf, sizeof buf, fp)) {
        if (std::ferror(fp)) {
            int err = errno;
            fail(1, stderr, "Can't read file %s: %s\n", name, std::strerror(err));
        }
        buf[0] = '\0';
        n = 0;
        return false;
    }
    n = std::strlen(buf);
    if (n > 0 && buf[n - 1] == '\n') buf[--n] = '\0';
    return true;
}

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::vector<struct stat> guarded_inputs;   // the input files named on the command line

// The output must be neither the input nor the preamble file: opening it for
// writing would empty the file that is to be read.
void check_output_is_new() {
    struct stat out;
    if (::stat(fn2__S, &out) != 0) return;
    struct stat in;
    if (::fstat(fileno(fp_1), &in) == 0 && same_file(in, out))
        fail(1, stderr, "Error: output file %s is the input file; nothing written.\n", fn2__S);
    for (const struct stat& other : guarded_inputs)
        if (same_file(other, out))
            fail(1, stderr, "Error: output file %s is an input file of this run; nothing written.\n",
                 fn2__S);
    struct stat pre;
    const char* pname = preamble_name();
    if (::stat(pname, &pre) == 0 && same_file(pre, out))
        fail(1, stderr, "Error: output file %s is the preamble file %s; nothing written.\n", fn2__S,
             pname);
}

void open_input() {
    copy_fixed(fn1__S, infile_S);
    fp_1 = std::fopen(fn1__S, "r");
    if (!fp_1) fail(1, stderr, "Can't open file %s\n", fn1__S);
    std::setvbuf(fp_1, nullptr, _IONBF, 0);
    input.pos = input.len = 0;
    struct stat st;
    if (::fstat(fileno(fp_1), &st) == 0 && S_ISDIR(st.st_mode))
        fail(1, stderr, "Can't open file %s\n", fn1__S);
}

void open_output() {
    copy_fixed(fn2__S, outfile_S);
    check_output_is_new();
    fp_2 = std::fopen(fn2__S, "w");
    if (!fp_2) fail(1, stderr, "Can't open file %s\n", fn2__S);
    std::setvbuf(fp_2, out_buf, _IOFBF, sizeof out_buf);
}

void start_pass() {
    Chap_int = Sect_int = SubSect_int = SubSubSect_int = 0;
    reset_item_counters();
    set_pass_fonts();
    newpfl_int = 0;
    reset_engine_state();
    Tablefl_int = 0;
}

}  // namespace

int input_eof() { return input_waiting() ? 0 : 1; }

bool read_trimmed(std::string& line) {
    FixedStr buf;
    std::size_t n = 0;
    bool got = read_input_piece(buf, n);
    // The blanks at both ends are trimmed as gulix trims them, on the length
    // already known, and the rest is copied once.
    std::size_t lead = 0;
    while (lead < n && buf[lead] == ' ') ++lead;
    while (n > lead && buf[n - 1] == ' ') --n;
    line.assign(buf + lead, n - lead);
    return got;
}

void read_body_line() {
    read_trimmed(line_S);
    line_S += ' ';
}

void RTFpreamble() {
    copy_fixed(fn3__S, preamble_name());
    fp_3 = std::fopen(fn3__S, "r");
    if (!fp_3) fail(1, stderr, "Can't open file %s\n", fn3__S);
    FixedStr buf;
    std::size_t n = 0;
    while (!eof(fp_3)) {
        read_piece(fp_3, buf, fn3__S, n);
        out_raw_line(std::string_view(buf, n));
    }
    std::fclose(fp_3);
    fp_3 = nullptr;
}

void guard_input(const char* name) {
    struct stat st;
    if (::stat(name, &st) == 0) guarded_inputs.push_back(st);
}

void convert_file() {
    while (Pass_int <= PassMax_int) {
        start_pass();
        if (Pass_int == 2) {
            if (!copy_label_counts()) return;
            print_listing();
            std::fprintf(stdout, "%s\n", "Rerunning to get cross-references right...");
        }
        open_input();
        open_output();
        std::fprintf(stdout, "%s%s%s%s\n", "Translating ", infile_S, " --> ", outfile_S);
        read_body_line();
        while (!input_eof() && line_S != "\\begin{document} ") read_body_line();
        if (input_eof()) fail(-1, stdout, "%s\n", "Error: can't find line \\begin{document}...");
        RTFpreamble();
        out_line(Curfnt_S);
        while (!input_eof()) {
            read_body_line();
            dispatch_line();
        }
        out_last_line("\\par }");
        std::fclose(fp_1);
        fp_1 = nullptr;
        close_output();
        ++Pass_int;
    }
}

void reset_file_state() {
    Pass_int = 1;
    PassMax_int = 2;
    reset_label_counts();
    Tablefl_int = 0;
}

void reset_pass_state() {
    reset_file_state();
    guarded_inputs.clear();
    line_S.clear();
    line_S.shrink_to_fit();
    Chap_int = Sect_int = SubSect_int = SubSubSect_int = 0;
    newpfl_int = 0;
    reset_item_counters();
}
