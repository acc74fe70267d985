/*
 * Drives one input file through its passes, reading the input again and rewriting the output in
 * each. A pass resets the numbering, opens both files and hands the body either to convert_body_x
 * or, line by line, to dispatch_line. The second pass runs only when the first one shows a need
 * for it. The run must register its inputs with guard_input and call reset_file_state before
 * convert_file.
 */
#include "driver/passes.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "driver/dispatch.h"
#include "driver/headings.h"
#include "environments/table.h"
#include "extended/translate.h"
#include "inline/scan.h"
#include "input/lines.h"
#include "output/fonts.h"
#include "output/output.h"
#include "output/output_file.h"
#include "output/preamble.h"
#include "runtime/stop.h"
#include "runtime/strings.h"
#include "state/numbering.h"
#include "state/options.h"

namespace {

// The output buffer: a pass writes the whole file front to back, so a large
// buffer saves most of the system calls.
constexpr std::size_t kStreamBuf = 1 << 18;
// It has static storage because a stream uses its setvbuf buffer until it is closed. The passes
// share it, so one output must be closed before the next is opened.
char out_buf[kStreamBuf];

// Device and inode together identify a file, so another spelling of the path or a link to it is
// recognised too.
bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::vector<struct stat> guarded_inputs;   // the input files named on the command line

// The output must be neither the input nor the preamble file: opening it for
// writing would empty the file that is to be read.
void check_output_is_new() {
    struct stat out;
    // An output that doesn't exist yet can't be one of the inputs.
    if (::stat(fn2__S, &out) != 0) return;
    struct stat in;
    // This looks at the open stream, so open_input must run before open_output.
    if (::fstat(fileno(fp_1), &in) == 0 && same_file(in, out))
        fail(1, stderr, "Error: output file %s is the input file; nothing written.\n", fn2__S);
    for (const struct stat& other : guarded_inputs)
        if (same_file(other, out))
            fail(1, stderr, "Error: output file %s is an input file of this run; nothing written.\n",
                 fn2__S);
    struct stat pre;
    const std::string pname = preamble_file();
    if (!pname.empty() && ::stat(pname.c_str(), &pre) == 0 && same_file(pre, out))
        fail(1, stderr, "Error: output file %s is the preamble file %s; nothing written.\n", fn2__S,
             pname.c_str());
}

void open_input() {
    copy_fixed(fn1__S, infile_S);
    fp_1 = std::fopen(fn1__S, "r");
    if (!fp_1) fail(1, stderr, "Can't open file %s\n", fn1__S);
    // setvbuf must come before any other operation on the stream, hence before start_input
    // receives it.
    std::setvbuf(fp_1, nullptr, _IONBF, 0);
    start_input(fp_1, fn1__S);
    struct stat st;
    // On some systems fopen opens a directory for reading without complaint, so it is refused
    // here.
    if (::fstat(fileno(fp_1), &st) == 0 && S_ISDIR(st.st_mode))
        fail(1, stderr, "Can't open file %s\n", fn1__S);
}

void open_output() {
    copy_fixed(fn2__S, outfile_S);
    check_output_is_new();
    fp_2 = open_output_file(fn2__S);
    if (!fp_2) fail(1, stderr, "Can't open file %s\n", fn2__S);
    std::setvbuf(fp_2, out_buf, _IOFBF, sizeof out_buf);
}

void start_pass() {
    // Both passes must count alike: without this, a file with five sections would start its second
    // pass at section 6.
    Chap_int = Sect_int = SubSect_int = SubSubSect_int = 0;
    reset_item_counters();
    set_pass_fonts();
    newpfl_int = 0;
    reset_engine_state();
    Tablefl_int = 0;
}

}  // namespace

void guard_input(const char* name) {
    struct stat st;
    // A missing file is passed over here; open_input reports it when its turn comes.
    if (::stat(name, &st) == 0) guarded_inputs.push_back(st);
}

void convert_file() {
    while (Pass_int <= PassMax_int) {
        start_pass();
        if (Pass_int == 2) {
            // Leaving here keeps the output of pass 1 as the result, and replace_output still
            // runs.
            if (xfl_int ? !x_second_pass_needed() : !copy_label_counts()) break;
            if (!xfl_int) print_listing();
            std::fprintf(stdout, "%s\n", "Rerunning to get cross-references right...");
        }
        open_input();
        open_output();
        std::fprintf(stdout, "%s%s%s%s\n", "Translating ", infile_S, " --> ", outfile_S);
        if (xfl_int) {
            convert_body_x();
            std::fclose(fp_1);
            fp_1 = nullptr;
            close_output();
            ++Pass_int;
            continue;
        }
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
    replace_output();
}

void reset_file_state() {
    reset_pass_number();
    reset_label_counts();
    Tablefl_int = 0;
}

void reset_pass_state() {
    reset_file_state();
    // Otherwise a later run in the same process would refuse outputs because of files that only
    // the earlier run read.
    guarded_inputs.clear();
    reset_input_state();
    reset_heading_counters();
    reset_item_counters();
}
