/*
 * Sends converted text to fp_2 and ends the run through write_failed when a write, flush or close
 * fails. The unlocked stdio calls take no stream lock, so only one thread may write to fp_2.
 * Output is complete only after close_output, because buffered text can still fail to reach the
 * file.
 */
#include "driver/output.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "driver/options.h"
#include "driver/output_file.h"
#include "driver/utf8.h"
#include "runtime/stop.h"

std::FILE* fp_1 = nullptr;
std::FILE* fp_2 = nullptr;
std::FILE* fp_3 = nullptr;
char fn1__S[160];
char fn2__S[160];
char fn3__S[160];

namespace {

[[noreturn]] void write_failed() {
    int err = errno;
    fail(1, stderr, "Can't write file %s: %s\n", fn2__S, std::strerror(err));
}

void put(std::string_view text) {
    if (text.empty()) return;
    if (fwrite_unlocked(text.data(), 1, text.size(), fp_2) != text.size()) write_failed();
}

void put_newline() {
    if (putc_unlocked('\n', fp_2) == EOF) write_failed();
}

bool has_high_byte(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

}  // namespace

void out_line(std::initializer_list<std::string_view> pieces) {
    if (utf8fl_int) {
        bool high = false;
        for (std::string_view piece : pieces) high = high || has_high_byte(piece);
        if (high) {
            // Static, so that their memory is reused from line to line.
            static std::string joined, converted;
            joined.clear();
            // Joining comes before converting, so a multi-byte character split between two pieces
            // is still seen whole.
            for (std::string_view piece : pieces) joined += piece;
            converted.clear();
            append_utf8_as_rtf(converted, joined);
            return out_raw_line(converted);
        }
    }
    for (std::string_view piece : pieces) put(piece);
    put_newline();
}

void out_raw_line(std::string_view text) {
    put(text);
    put_newline();
}

void close_output() {
    std::FILE* fp = fp_2;
    // Cleared first, so that close_all_files does not close the stream again if this function
    // stops the run.
    fp_2 = nullptr;
    bool bad = std::fflush(fp) != 0 || std::ferror(fp) != 0;
    // fclose can change errno, so the value left by the flush is kept and replaced only if the
    // close itself fails.
    int err = errno;
    if (std::fclose(fp) != 0) {
        bad = true;
        err = errno;
    }
    if (bad) {
        errno = err;
        write_failed();
    }
}

void replace_output() {
    if (!keep_output_file()) write_failed();
}

void close_all_files() {
    for (std::FILE** fp : {&fp_1, &fp_2, &fp_3}) {
        if (*fp) std::fclose(*fp);
        *fp = nullptr;
    }
    drop_output_file();
}
