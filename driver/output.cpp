#include "driver/output.h"

#include <cerrno>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
int groupdepth_int = 0;

namespace {

// A brace is a group's when an even number of backslashes stands right
// before it; after an odd number it is an escaped, literal brace. ("\\" is an
// escaped backslash; the hex digits of "\'hh" are never braces.)
bool escaping_fl = false;   // the bytes written end in an odd run of backslashes

// The group depth and the escape state back to the start of an output.
void reset_groups() {
    groupdepth_int = 0;
    escaping_fl = false;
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
    escaping_fl = false;   // a backslash before the newline takes it
    if (putc_unlocked('\n', fp_2) == EOF) write_failed();
}

// The positions of "{" and "}" among the bytes from block on (at most 16),
// one bit each.
unsigned brace_bits(std::string_view text, std::size_t block) {
    const std::size_t n = text.size() - block;
#if defined(__SSE2__)
    if (text.size() >= 16) {
        // The 16 bytes that end at the block's end when it is a shorter last one.
        const std::size_t back = n < 16 ? 16 - n : 0;
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + block - back));
        const __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('{')), _mm_cmpeq_epi8(x, _mm_set1_epi8('}')));
        return static_cast<unsigned>(_mm_movemask_epi8(hit)) >> back;
    }
#endif
    unsigned bits = 0;
    for (std::size_t k = 0; k < n && k < 16; ++k)
        bits |= static_cast<unsigned>(text[block + k] == '{' || text[block + k] == '}') << k;
    return bits;
}

// The backslashes right before position i of text, those written before it
// counted in when they reach its start: true when their number is odd.
bool escaped_at(std::string_view text, std::size_t i) {
    std::size_t k = i;
    while (k > 0 && text[k - 1] == '\\') --k;
    return (((i - k) & 1) != 0) != (k == 0 && escaping_fl);
}

// Writes text, following its groups; a "}" that would close the outermost
// group (or one that closes nothing) is written as "\}". Only the braces
// are looked at, 16 bytes at a time.
void put_tracked(std::string_view text) {
    const std::size_t n = text.size();
    std::size_t from = 0;   // first byte not written yet
    for (std::size_t block = 0; block < n; block += 16) {
        for (unsigned bits = brace_bits(text, block); bits != 0; bits &= bits - 1) {
            const std::size_t i = block + static_cast<std::size_t>(__builtin_ctz(bits));
            if (escaped_at(text, i)) continue;
            if (text[i] == '{') {
                ++groupdepth_int;
            } else if (groupdepth_int > 1) {
                --groupdepth_int;
            } else {
                put(text.substr(from, i - from));
                put("\\}");
                from = i + 1;
            }
        }
    }
    put(text.substr(from));
    if (n > 0) escaping_fl = text[n - 1] == '\\' && !escaped_at(text, n - 1);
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

void replace_output() {
    if (!keep_output_file()) write_failed();
}

void close_all_files() {
    reset_groups();
    for (std::FILE** fp : {&fp_1, &fp_2, &fp_3}) {
        if (*fp) std::fclose(*fp);
        *fp = nullptr;
    }
    drop_output_file();
}
