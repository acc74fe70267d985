/*
 * Checks format_counter against a table of values, styles and expected texts, including the values
 * that fall back to plain digits.
 */
#include <gtest/gtest.h>

#include "rtf/counter_style.h"

namespace {

struct CounterCase {
    int value;
    CounterStyle style;
    const char* want;
};

// Letters count without a zero digit: 26 is "z", 27 starts again at "aa", and 53 = 2 * 26 + 1
// gives "ba". Zero and negative values have no letter or numeral, so they come out as digits.
TEST(CounterStyle, EveryStyleAndItsLimits) {
    const CounterCase cases[] = {
        {1, CounterStyle::arabic, "1"},     {42, CounterStyle::arabic, "42"},
        {0, CounterStyle::arabic, "0"},     {1, CounterStyle::alph, "a"},
        {26, CounterStyle::alph, "z"},      {27, CounterStyle::alph, "aa"},
        {52, CounterStyle::alph, "az"},     {53, CounterStyle::alph, "ba"},
        {3, CounterStyle::Alph, "C"},       {1, CounterStyle::roman, "i"},
        {4, CounterStyle::roman, "iv"},     {9, CounterStyle::roman, "ix"},
        {14, CounterStyle::roman, "xiv"},   {1994, CounterStyle::Roman, "MCMXCIV"},
        {4999, CounterStyle::Roman, "MMMMCMXCIX"},
        {5000, CounterStyle::Roman, "5000"},  // no numerals that large: digits
        {0, CounterStyle::alph, "0"},       {-2, CounterStyle::roman, "-2"},
    };
    for (const CounterCase& c : cases)
        EXPECT_EQ(c.want, format_counter(c.value, c.style)) << c.value << " style " << static_cast<int>(c.style);
}

}  // namespace
