#include "output/output.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "output/output_file.h"
#include "rtf/escape.h"
#include "runtime/stop.h"
#include "state/options.h"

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

// The lines written are gathered here and their braces followed a block at
// a time, when it is full or the output ends: one scan and one write for
// many short pieces.
constexpr std::size_t kPendingMax = 1 << 16;
char pending[kPendingMax];
std::size_t pending_n = 0;   // bytes gathered in pending

// The group depth, the escape state and the gathered bytes back to the
// start of an output (what was gathered is dropped).
void reset_groups() {
    groupdepth_int = 0;
    escaping_fl = false;
    pending_n = 0;
}

[[noreturn]] void write_failed() {
    int err = errno;
    fail(1, stderr, "Can't write file %s: %s\n", fn2__S, std::strerror(err));
}

void put(std::string_view text) {
    if (text.empty()) return;
    if (fwrite_unlocked(text.data(), 1, text.size(), fp_2) != text.size()) write_failed();
}

// The backslashes right before position i of text, those written before it
// counted in when they reach its start: true when their number is odd.
bool escaped_at(std::string_view text, std::size_t i) {
    std::size_t k = i;
    while (k > 0 && text[k - 1] == '\\') --k;
    return (((i - k) & 1) != 0) != (k == 0 && escaping_fl);
}

// Follows the brace at i of text; from is the first byte not written yet.
// A "}" that would close the outermost group (or one that closes nothing)
// is written as "\}".
void follow_brace(std::string_view text, std::size_t i, std::size_t& from) {
    if (escaped_at(text, i)) return;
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

#if defined(__SSE2__)
// The bits set in a byte value (the popcount instruction is not in the
// baseline instruction set).
constexpr auto kBitsIn = [] {
    std::array<unsigned char, 256> t{};
    for (unsigned v = 1; v < 256; ++v) t[v] = static_cast<unsigned char>((v & 1) + t[v >> 1]);
    return t;
}();
int bits_in(unsigned mask16) { return kBitsIn[mask16 & 255] + kBitsIn[(mask16 >> 8) & 255]; }
#endif

// Writes text, following its groups. Only the braces are looked at, 16
// bytes at a time: a block whose braces follow no backslash and cannot close
// the outermost group is counted at once. (A backslash before a newline
// takes the newline, so a run of them ends there.)
void write_tracked(std::string_view text) {
    const std::size_t n = text.size();
    std::size_t from = 0;   // first byte not written yet
    std::size_t block = 0;
#if defined(__SSE2__)
    for (; block + 16 <= n; block += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + block));
        const auto open = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8('{'))));
        const auto close = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8('}'))));
        const unsigned braces = open | close;
        if (braces == 0) continue;
        const auto slash = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8('\\'))));
        const bool slash_before = block == 0 ? escaping_fl : text[block - 1] == '\\';
        const unsigned after_slash = (slash << 1) | (slash_before ? 1u : 0u);
        const int closes = bits_in(close);
        if ((braces & after_slash) == 0 && groupdepth_int - closes >= 1) {
            groupdepth_int += bits_in(open) - closes;
            continue;
        }
        for (unsigned bits = braces; bits != 0; bits &= bits - 1)
            follow_brace(text, block + static_cast<std::size_t>(__builtin_ctz(bits)), from);
    }
#endif
    for (std::size_t i = block; i < n; ++i)
        if (text[i] == '{' || text[i] == '}') follow_brace(text, i, from);
    put(text.substr(from));
    if (n > 0) escaping_fl = text[n - 1] == '\\' && !escaped_at(text, n - 1);
}

// Writes what was gathered.
void flush_pending() {
    const std::size_t n = pending_n;
    pending_n = 0;
    write_tracked(std::string_view(pending, n));
}

// Gathers text for writing.
void put_tracked(std::string_view text) {
    if (text.size() > kPendingMax - pending_n) {
        flush_pending();
        if (text.size() > kPendingMax) return write_tracked(text);
    }
    std::memcpy(pending + pending_n, text.data(), text.size());
    pending_n += text.size();
}

void put_newline() {
    if (pending_n == kPendingMax) flush_pending();
    pending[pending_n++] = '\n';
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
    flush_pending();
    for (; groupdepth_int > 1; --groupdepth_int) put("}");
    put("}\n");
    escaping_fl = false;
    groupdepth_int = 0;
}

void flush_output() { flush_pending(); }

void close_output() {
    flush_pending();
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
