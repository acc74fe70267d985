#include <gtest/gtest.h>

#include <string>

#include "input/encoding.h"

namespace {

const char* const kLetters = "\xc4\x8d\xc4\x87\xc5\xa1\xc5\xbe\xc4\x91 \xc4\x8c\xc4\x86\xc5\xa0\xc5\xbd\xc4\x90";

struct DecodeCase {
    Encoding enc;
    const char* bytes;   // c-caron c-acute s-caron z-caron d-stroke, blank, the capitals
};

// The five letters of Croatian in every 8-bit encoding that has them.
TEST(Encoding, CroatianLettersFromEveryEncoding) {
    const DecodeCase cases[] = {
        {Encoding::latin2, "\xe8\xe6\xb9\xbe\xf0 \xc8\xc6\xa9\xae\xd0"},
        {Encoding::cp1250, "\xe8\xe6\x9a\x9e\xf0 \xc8\xc6\x8a\x8e\xd0"},
        {Encoding::cp852, "\x9f\x86\xe7\xa7\xd0 \xac\x8f\xe6\xa6\xd1"},
        {Encoding::utf8, kLetters},
    };
    for (const DecodeCase& c : cases) {
        std::string out;
        append_as_utf8(out, c.bytes, c.enc);
        EXPECT_EQ(out, kLetters) << encoding_name(c.enc);
    }
}

TEST(Encoding, OtherCodePages) {
    std::string out;
    append_as_utf8(out, "\xe7\xe0\xff", Encoding::latin1);
    EXPECT_EQ(out, "\xc3\xa7\xc3\xa0\xc3\xbf");
    out.clear();
    append_as_utf8(out, "\x80\x93\x94", Encoding::cp1252);   // euro, curly quotes
    EXPECT_EQ(out, "\xe2\x82\xac\xe2\x80\x9c\xe2\x80\x9d");
    out.clear();
    append_as_utf8(out, "\xa4", Encoding::latin9);            // the euro of Latin-9
    EXPECT_EQ(out, "\xe2\x82\xac");
    out.clear();
    append_as_utf8(out, "\x82\x8a", Encoding::cp850);         // e-acute, e-grave
    EXPECT_EQ(out, "\xc3\xa9\xc3\xa8");
}

// A malformed byte in UTF-8 input is read as Windows-1250, so nothing is lost.
TEST(Encoding, MalformedUtf8FallsBackByteByByte) {
    std::string out;
    append_as_utf8(out, "a\xe8" "b\xc4\x8d\xc4", Encoding::utf8);
    EXPECT_EQ(out, "a\xc4\x8d" "b\xc4\x8d\xc3\x84");
}

TEST(Encoding, NamesAsInputencSpellsThem) {
    struct NameCase {
        const char* name;
        bool known;
        Encoding enc;
    };
    const NameCase cases[] = {
        {"utf8", true, Encoding::utf8},       {"utf8x", true, Encoding::utf8},
        {"latin2", true, Encoding::latin2},   {"LATIN2", true, Encoding::latin2},
        {"cp1250", true, Encoding::cp1250},   {"ansinew", true, Encoding::cp1252},
        {"cp852", true, Encoding::cp852},     {"cp850", true, Encoding::cp850},
        {"latin", false, Encoding::utf8},     {"latin22", false, Encoding::utf8},
        {"", false, Encoding::utf8},
    };
    for (const NameCase& c : cases) {
        Encoding enc = Encoding::koi8r;
        EXPECT_EQ(encoding_from_name(c.name, enc), c.known) << c.name;
        if (c.known) {
            EXPECT_EQ(enc, c.enc) << c.name;
        }
    }
}

struct CheckCase {
    const char* bytes;
    bool valid;
    bool high;
};

TEST(Encoding, Utf8CheckAcrossPieces) {
    const CheckCase cases[] = {
        {"plain", true, false},
        {"\xc4\x8d", true, true},
        {"\xc4", false, true},              // cut short at the end
        {"\xe8 ", false, true},             // a Windows-1250 letter
        {"\xc0\x80", false, true},          // overlong
        {"\xed\xa0\x80", false, true},      // a surrogate
        {"\xf4\x90\x80\x80", false, true},  // beyond U+10FFFF
    };
    for (const CheckCase& c : cases) {
        const std::string s = c.bytes;
        // Fed whole and fed a byte at a time, the answer is the same.
        Utf8Check whole, bytewise;
        whole.feed(s);
        for (char ch : s) bytewise.feed(std::string_view(&ch, 1));
        EXPECT_EQ(whole.finished_valid(), c.valid) << s;
        EXPECT_EQ(bytewise.finished_valid(), c.valid) << s;
        EXPECT_EQ(whole.high, c.high) << s;
    }
}

TEST(Encoding, ChoiceOfTheDocumentsEncoding) {
    Utf8Check ascii, utf8, other;
    ascii.feed("abc");
    utf8.feed(kLetters);
    other.feed("\xe8");
    EXPECT_EQ(choose_encoding(true, true, Encoding::latin2, other), Encoding::utf8);      // -utf8 wins
    EXPECT_EQ(choose_encoding(false, true, Encoding::latin2, utf8), Encoding::latin2);   // then the declaration
    EXPECT_EQ(choose_encoding(false, false, Encoding::utf8, utf8), Encoding::utf8);
    EXPECT_EQ(choose_encoding(false, false, Encoding::utf8, other), Encoding::cp1250);
    EXPECT_EQ(choose_encoding(false, false, Encoding::utf8, ascii), Encoding::cp1250);
}

}  // namespace
