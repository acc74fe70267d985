/*
 * Provides string and number operations whose string results are pointers into a shared ring of 16
 * buffers. A result keeps its text only until the sixteenth string-returning call after it, so a
 * caller that needs it longer must copy it. The integer ring hands out cells in pairs and reuses
 * them likewise.
 */
#include "runtime/strings.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "runtime/stop.h"

FixedStr w__S[kRing];
int j__S = 0;
int w__s[kRing];
int i__s = 0;

namespace {

char* next_slot() {
    j__S = (j__S == kRing - 1) ? 0 : j__S + 1;
    return w__S[j__S];
}

const char* slot_from(const char* src, std::size_t n) {
    char* slot = next_slot();
    if (n > static_cast<std::size_t>(kStrMax)) n = kStrMax;
    // The source may itself lie in the ring, even in the slot being filled, so the copy must allow
    // overlap.
    if (n) std::memmove(slot, src, n);
    slot[n] = '\0';
    return slot;
}

}  // namespace

// MID_S("abcdef", 3, 2) skips 2 characters, finds 4 left and returns "cd"; a start past the end
// gives an empty string.
const char* MID_S(const char* s, int start, int len) {
    if (len < 0) fail(1, stdout, "Error: in MID_S: length < 0\n");
    if (start < 1) fail(1, stdout, "Error: in MID_S: start < 1\n");
    std::size_t l = std::strlen(s);
    std::size_t from = static_cast<std::size_t>(start) - 1;
    if (from >= l) return slot_from(s, 0);
    std::size_t n = l - from;
    if (n > static_cast<std::size_t>(len)) n = static_cast<std::size_t>(len);
    return slot_from(s + from, n);
}

const char* LEFT_S(const char* s, int len) {
    if (len < 0) fail(1, stdout, "Error: in LEFT_S: length < 0\n");
    std::size_t l = std::strlen(s);
    std::size_t n = l < static_cast<std::size_t>(len) ? l : static_cast<std::size_t>(len);
    return slot_from(s, n);
}

const char* RIGHT_S(const char* s, int len) {
    if (len < 0) fail(1, stdout, "Error: in RIGHT_S: length < 0\n");
    std::size_t l = std::strlen(s);
    std::size_t n = l < static_cast<std::size_t>(len) ? l : static_cast<std::size_t>(len);
    return slot_from(s + (l - n), n);
}

const char* STR_S(double x) {
    char* slot = next_slot();
    // Whole numbers below a million print as their digits under "% G";
    // they are written directly, everything else goes through the format.
    if (x > -1e6 && x < 1e6 && x == static_cast<double>(static_cast<long>(x)) && !std::signbit(x)) {
        long n = static_cast<long>(x);
        char digits[8];
        int len = 0;
        do {
            digits[len++] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n > 0);
        slot[0] = ' ';
        for (int i = 0; i < len; ++i) slot[1 + i] = digits[len - 1 - i];
        slot[1 + len] = '\0';
        return slot;
    }
    format_into(slot, sizeof(FixedStr), "% G", x);
    return slot;
}

const char* CHR_S(int code) {
    char* slot = next_slot();
    slot[0] = static_cast<char>(code & 0xff);
    slot[1] = '\0';
    return slot;
}

double VAL(const char* s) { return std::strtod(s, nullptr); }

int LEN(const char* s) { return static_cast<int>(std::strlen(s)); }

int eof(std::FILE* fp) {
    // The program has one thread: the stream needs no lock for its peek.
    int c = getc_unlocked(fp);
    if (c == EOF) return 1;
    std::ungetc(c, fp);
    return 0;
}

int EXISTS(const char* name) {
    std::FILE* fp = std::fopen(name, "r");
    if (!fp) return 0;
    std::fclose(fp);
    return 1;
}

void gulix(char* s) {
    if (s[0] == '\0') return;
    std::size_t lead = 0;
    while (s[lead] == ' ') ++lead;
    if (s[lead] == '\0') {
        s[0] = '\0';
        return;
    }
    // A non-blank character is known to exist here, so the backward scan stops in time.
    std::size_t last = std::strlen(s) - 1;
    while (s[last] == ' ') --last;
    std::size_t n = last - lead + 1;
    std::memmove(s, s + lead, n);
    s[n] = '\0';
}

// The remainder of a negative index is negative in C++; adding 16 brings it back into range, so -1
// gives cell 15.
int& int_cell(int t) { return w__s[((t % kRing) + kRing) % kRing]; }

int take_int_cells() {
    // Each call moves two cells on: from 0 it hands out cells 1 and 2, then 3 and 4, and the ninth
    // call reuses the first pair.
    i__s = (i__s + 1) % kRing;
    int t = i__s;
    w__s[t] = 0;
    w__s[(t + 1) % kRing] = 0;
    i__s = (i__s + 1) % kRing;
    return t;
}

void reset_runtime() {
    for (auto& slot : w__S) slot[0] = '\0';
    j__S = 0;
    for (int& cell : w__s) cell = 0;
    i__s = 0;
}

void gulix(std::string& s) {
    std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) {
        s.clear();
        return;
    }
    std::size_t last = s.find_last_not_of(' ');
    // The tail goes first, since erasing the front would make last point too far along.
    s.erase(last + 1);
    s.erase(0, first);
}
