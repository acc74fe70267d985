/*
 * Checks the runtime's helpers for cutting strings by position, converting numbers, trimming
 * blanks, probing files and filling strings of fixed length. STR_S returns a pointer into a ring
 * of shared slots, so its text lasts only until enough later results have been made; pairs of
 * integer cells are handed out from a similar ring. The ring tests call reset_runtime first,
 * because they check exact slot numbers.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/stop.h"
#include "runtime/strings.h"

namespace {

struct MidCase {
    const char* s;
    int start;
    int len;
    const char* want;
};

TEST(Strings, MidLeftRight) {
    const MidCase mid_cases[] = {
        {"abc", 2, 1025, "bc"}, {"abc", 3, 5, "c"}, {"abc", 4, 1, ""},
        {"abc", 1, 0, ""},      {"", 1, 1025, ""},  {"abc", 1, 2, "ab"},
    };
    // Positions count from 1 and a length past the end is cut: start 2 with length 1025 gives
    // "bc", and start 4, just past "abc", gives an empty string, not an error.
    for (const MidCase& c : mid_cases)
        EXPECT_STREQ(c.want, MID_S(c.s, c.start, c.len)) << c.s << " " << c.start << " " << c.len;
    EXPECT_STREQ("", LEFT_S("abc", 0));
    EXPECT_STREQ("", RIGHT_S("abc", 0));
    EXPECT_STREQ("abc", LEFT_S("abc", 5));
    EXPECT_STREQ("abc", RIGHT_S("abc", 5));
    EXPECT_STREQ("bc", RIGHT_S("abc", 2));
    EXPECT_STREQ("ab", LEFT_S("abc", 2));
}

// A programming error inside the converter: its message on stdout, status 1.
struct ErrorCase {
    const char* what;
    const char* (*call)();
    const char* message;
};

TEST(Strings, NegativeLengthsAndStartsStopTheRun) {
    // The length is tested before the start: MID_S("abc", 0, -1) breaks both rules and reports the
    // length.
    const ErrorCase error_cases[] = {
        {"mid start", [] { return MID_S("abc", 0, 1); }, "Error: in MID_S: start < 1\n"},
        {"mid both", [] { return MID_S("abc", 0, -1); }, "Error: in MID_S: length < 0\n"},
        {"mid len", [] { return MID_S("abc", 1, -1); }, "Error: in MID_S: length < 0\n"},
        {"left", [] { return LEFT_S("abc", -1); }, "Error: in LEFT_S: length < 0\n"},
        {"right", [] { return RIGHT_S("abc", -2); }, "Error: in RIGHT_S: length < 0\n"},
    };
    for (const ErrorCase& c : error_cases) {
        testing::internal::CaptureStdout();
        // A status that no case expects, so a call that returns without throwing Stop fails the
        // check for 1.
        int status = -99;
        try {
            c.call();
        } catch (const Stop& stop) {
            status = stop.status;
        }
        EXPECT_EQ(c.message, testing::internal::GetCapturedStdout()) << c.what;
        EXPECT_EQ(1, status) << c.what;
    }
}

TEST(Strings, NumbersAndCharacters) {
    const struct {
        double x;
        const char* want;
    } str_cases[] = {
        {3, " 3"}, {-2, "-2"}, {2.5, " 2.5"}, {1e6, " 1E+06"}, {0.00001, " 1E-05"}, {999999, " 999999"},
    };
    for (const auto& c : str_cases) EXPECT_STREQ(c.want, STR_S(c.x)) << c.x;
    // STR_S puts a blank in the sign's place when the number is not negative, so the digits start
    // at position 2.
    EXPECT_STREQ("12", MID_S(STR_S(12), 2, 1025));   // counter digits
    EXPECT_DOUBLE_EQ(12, VAL("12pt"));
    EXPECT_DOUBLE_EQ(3.5, VAL(" 3.5cm"));
    EXPECT_DOUBLE_EQ(0, VAL("abc"));
    EXPECT_STREQ("A", CHR_S(65));
    EXPECT_STREQ("", CHR_S(0));
    EXPECT_STREQ("A", CHR_S(65 + 256));   // the low byte
    EXPECT_EQ(0, LEN(""));
    EXPECT_EQ(3, LEN("abc"));
}

TEST(Strings, RingKeepsFifteenEarlierResults) {
    reset_runtime();
    const char* first = STR_S(1);
    const char* held[15];
    for (int i = 0; i < 15; ++i) held[i] = STR_S(i + 2);
    EXPECT_STREQ(" 1", first);            // 15 later results leave it intact
    for (int i = 0; i < 15; ++i) EXPECT_EQ(" " + std::to_string(i + 2), held[i]);
    const char* sixteenth = STR_S(99);
    // This compares addresses, not text: with 16 slots, the 16th later result reuses the slot that
    // first points to, which is why first then reads " 99".
    EXPECT_EQ(first, sixteenth);          // the 16th result takes its slot
    EXPECT_STREQ(" 99", first);
    EXPECT_EQ(w__S[1], first);            // the first result of a run lands in slot 1
}

TEST(Strings, IntegerRingHandsOutZeroedPairs) {
    reset_runtime();
    w__s[1] = 7;
    w__s[2] = 8;
    int t = take_int_cells();
    EXPECT_EQ(1, t);
    EXPECT_EQ(0, w__s[1]);
    EXPECT_EQ(0, w__s[2]);
    EXPECT_EQ(2, i__s);
    // One pair is already taken; seven more make 8 x 2 = 16 cells, which brings i__s back to 0 and
    // the next pair back to index 1.
    for (int i = 0; i < 7; ++i) take_int_cells();
    EXPECT_EQ(0, i__s);                   // round the ring after 16 cells
    EXPECT_EQ(1, take_int_cells());
}

struct TrimCase {
    const char* in;
    const char* want;
};

TEST(Strings, GulixTrimsOnlyBlanks) {
    const TrimCase trim_cases[] = {
        {"", ""}, {"    ", ""}, {"  a b  ", "a b"}, {"\ta", "\ta"}, {"a\t ", "a\t"}, {"x", "x"},
    };
    for (const TrimCase& c : trim_cases) {
        FixedStr s;
        copy_fixed(s, c.in);
        gulix(s);
        EXPECT_STREQ(c.want, s) << "input [" << c.in << "]";
        std::string g = c.in;
        gulix(g);
        EXPECT_EQ(c.want, g) << "input [" << c.in << "]";
    }
}

TEST(Strings, EofPeeksWithoutMoving) {
    std::FILE* empty = std::tmpfile();
    EXPECT_EQ(1, eof(empty));
    std::fclose(empty);
    std::FILE* fp = std::tmpfile();
    std::fputs("x", fp);
    std::rewind(fp);
    EXPECT_EQ(0, eof(fp));
    // Asked twice, so that a probe that consumed the character would show up here or in the fgetc
    // below.
    EXPECT_EQ(0, eof(fp));
    EXPECT_EQ('x', std::fgetc(fp));
    EXPECT_EQ(1, eof(fp));
    std::fclose(fp);
}

TEST(Strings, ExistsOnlyForReadableFiles) {
    EXPECT_EQ(0, EXISTS("/nonexistent/velmo/file"));
    // mkstemp writes the chosen name over the X's, so this has to be a writable array and not a
    // literal.
    char name[] = "/tmp/velmo_exists_XXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(1, EXISTS(name));
    std::remove(name);
}

TEST(FixedStr, CopiesAndFormatsAreCut) {
    FixedStr s;
    std::string long_text(3000, 'a');
    copy_fixed(s, long_text);
    EXPECT_EQ(1024u, std::strlen(s));
    copy_fixed(s, std::string(1020, 'b'));
    // 1020 characters leave room for 4 of these 6: c, d, e and f land at 1020 to 1023 and the rest
    // is dropped.
    append_fixed(s, "cdefgh");
    EXPECT_EQ(1024u, std::strlen(s));
    EXPECT_EQ('f', s[1023]);
    char small[8];
    format_fixed(small, "%s-%d", "abcdef", 12345);
    EXPECT_STREQ("abcdef-", small);
}

}  // namespace
