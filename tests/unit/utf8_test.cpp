#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "input/encoding.h"
#include "rtf/escape.h"

namespace {

struct Utf8Case {
    const char* in;
    const char* want;
};

TEST(Utf8, SequencesBecomeEscapesAndOtherBytesStay) {
    const Utf8Case utf8_cases[] = {
        {"plain {\\b x}", "plain {\\b x}"},
        {"\xc2\x80", "\\u128?"},                    // smallest two-byte character
        {"\xc2\xa0", "\\'a0"},                      // no-break space is in the code page
        {"\xdf\xbf", "\\u2047?"},                   // largest two-byte character
        {"\xe0\xa0\x80", "\\u2048?"},               // smallest three-byte character
        {"\xe2\x82\xac", "\\'80"},                  // euro sign
        {"\xef\xbf\xbf", "\\u-1?"},                 // U+FFFF as a signed value
        {"\xe7\xbf\xbf", "\\u32767?"},              // U+7FFF: the largest positive value
        {"\xe8\x80\x80", "\\u-32768?"},             // U+8000: the first negative one
        {"\xf0\x90\x80\x80", "\\u-10240?\\u-9216?"},  // U+10000
        {"\xf4\x8f\xbf\xbf", "\\u-9217?\\u-8193?"},   // U+10FFFF
        {"\xf4\x90\x80\x80", "\xf4\x90\x80\x80"},   // beyond U+10FFFF
        {"\xf5\x80\x80\x80", "\xf5\x80\x80\x80"},   // no such lead byte
        {"\xc1\xbf", "\xc1\xbf"},                   // overlong
        {"\xe0\x9f\xbf", "\xe0\x9f\xbf"},           // overlong three-byte form
        {"\xed\xbf\xbf", "\xed\xbf\xbf"},           // encoded surrogate
        {"\xc4", "\xc4"},                           // cut at the end
        {"\xc4x\x8d", "\xc4x\x8d"},                 // broken by an ASCII byte
        {"\xc5\xa1\xc4", "\\'9a\xc4"},
        {"\xc4\x91\xc4\x90", "\\'f0\\'d0"},         // đ Đ
    };
    for (const Utf8Case& c : utf8_cases) {
        std::string out = "<";
        append_utf8_as_rtf(out, c.in);
        EXPECT_EQ(std::string("<") + c.want, out) << "input [" << c.in << "]";
    }
}

TEST(Utf8, EveryWindows1250CharacterMapsBackToItsByte) {
    // The code page's letters written as UTF-8 come back as the byte of the code page.
    const struct {
        const char* utf8;
        const char* rtf;
    } letters[] = {
        {"č", "\\'e8"}, {"Č", "\\'c8"}, {"ć", "\\'e6"}, {"Ć", "\\'c6"}, {"š", "\\'9a"},
        {"Š", "\\'8a"}, {"ž", "\\'9e"}, {"Ž", "\\'8e"}, {"đ", "\\'f0"}, {"Đ", "\\'d0"},
        {"ł", "\\'b3"}, {"ő", "\\'f5"}, {"ů", "\\'f9"}, {"ß", "\\'df"}, {"˙", "\\'ff"},
        {"™", "\\'99"}, {"‚", "\\'82"}, {"°", "\\'b0"}, {"×", "\\'d7"},
    };
    for (const auto& l : letters) {
        std::string out;
        append_utf8_as_rtf(out, l.utf8);
        EXPECT_EQ(l.rtf, out) << l.utf8;
    }
}

TEST(Utf8, EveryCodePointOfTheCodePageGivesItsFirstByte) {
    // Each character of the page's upper half, and the code points around
    // the highest of them, which the page lacks.
    const std::uint16_t* high = high_table(Encoding::cp1250);
    std::uint32_t top = 0;
    for (int i = 0; i < 128; ++i) {
        const std::uint32_t cp = high[i];
        if (cp > top) top = cp;
        if (cp < 0x80) continue;
        int first = 0;
        while (high[first] != cp) ++first;
        static const char hex[] = "0123456789abcdef";
        const std::string want = std::string("\\'") + hex[(0x80 + first) >> 4] + hex[(0x80 + first) & 0xf];
        std::string out;
        append_codepoint_as_rtf(out, cp);
        EXPECT_EQ(out, want) << "U+" << std::hex << cp;
    }
    for (std::uint32_t cp : {top + 1, top + 0x100, std::uint32_t{0x3b1}}) {
        std::string out;
        append_codepoint_as_rtf(out, cp);
        EXPECT_EQ(out, "\\u" + std::to_string(cp) + "?") << "U+" << std::hex << cp;
    }
}

}  // namespace
