#include "driver/output.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "driver/options.h"
#include "driver/utf8.h"
#include "runtime/stop.h"

std::FILE* fp_1 = nullptr;
std::FILE* fp_2 = nullptr;
std::FILE* fp_3 = nullptr;
char fn1__S[160];
char fn2__S[160];
char fn3__S[160];
int groupdepth_int = 0;

namespace {

// Where the bytes written stand in RTF's reading of escapes: after "\" the
// next byte is escaped, after "\'" the next two are the hex digits.
enum class Escape { none, next, hex2, hex1 };
Escape escape_at = Escape::none;   // escape state after the last byte written

// The group depth and the escape state back to the start of an output.
void reset_groups() {
    groupdepth_int = 0;
    escape_at = Escape::none;
}

// Follows one byte written; true when it is a "}" that would close the
// outermost group (or one that closes nothing), to be written as "\}".
bool close_too_many(char c) {
    switch (escape_at) {
        case Escape::next: escape_at = c == '\'' ? Escape::hex2 : Escape::none; return false;
        case Escape::hex2: escape_at = Escape::hex1; return false;
        case Escape::hex1: escape_at = Escape::none; return false;
        case Escape::none: break;
    }
    if (c == '\\') {
        escape_at = Escape::next;
    } else if (c == '{') {
        ++groupdepth_int;
    } else if (c == '}') {
        if (groupdepth_int <= 1) return true;
        --groupdepth_int;
    }
    return false;
}

[[noreturn]] void write_failed() {
    int err = errno;
    fail(1, stderr, "Can't write file %s: %s\n", fn2__S, std::strerror(err));
}

void put(std::string_view text) {
    if (text.empty()) return;
    if (fwrite_unlocked(text.data(), 1, text.size(), fp_2) != text.size()) write_failed();
}

void put_newline() {
    close_too_many('\n');
    if (putc_unlocked('\n', fp_2) == EOF) write_failed();
}

// Writes text, following its groups; a "}" that would close the outermost
// group is written as "\}".
void put_tracked(std::string_view text) {
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!close_too_many(text[i])) continue;
        put(text.substr(from, i - from));
        put("\\}");
        from = i + 1;
    }
    put(text.substr(from));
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
            static std::string joined, converted;
            joined.clear();
            for (std::string_view piece : pieces) joined += piece;
            converted.clear();
            append_utf8_as_rtf(converted, joined);
            return out_raw_line(converted);
        }
    }
    for (std::string_view piece : pieces) put_tracked(piece);
    put_newline();
}

void out_raw_line(std::string_view text) {
    put_tracked(text);
    put_newline();
}

void out_last_line(std::string_view text) {
    if (text.empty() || text.back() != '}') return out_line(text);
    put_tracked(text.substr(0, text.size() - 1));
    for (; groupdepth_int > 1; --groupdepth_int) put("}");
    put("}");
    put_newline();
    groupdepth_int = 0;
}

void close_output() {
    reset_groups();
    std::FILE* fp = fp_2;
    fp_2 = nullptr;
    bool bad = std::fflush(fp) != 0 || std::ferror(fp) != 0;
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

void close_all_files() {
    reset_groups();
    for (std::FILE** fp : {&fp_1, &fp_2, &fp_3}) {
        if (*fp) std::fclose(*fp);
        *fp = nullptr;
    }
}
