/*
 * Turns a counter's value into text in one of five styles. format_counter first takes out the
 * values a style cannot write, so letters and roman receive only values from 1 up; both would
 * return an empty string for 0.
 */
#include "rtf/counter_style.h"

namespace {

std::string letters(int value, char first) {
    std::string out;
    while (value > 0) {                     // bijective base 26: z is followed by aa
        // The step down maps 1 to 26 onto 0 to 25. For 28 it gives 27, so "b" with 1 left, then 0,
        // so "a": "ab".
        --value;
        out.insert(out.begin(), static_cast<char>(first + value % 26));
        value /= 26;
    }
    return out;
}

std::string roman(int value, bool upper) {
    struct Digit { int value; const char* lower; const char* upper; };
    // Descending order, with the subtractive pairs as digits of their own, lets the greedy loop
    // work: 1994 becomes m, cm, xc, iv.
    static const Digit digits[] = {
        {1000, "m", "M"}, {900, "cm", "CM"}, {500, "d", "D"}, {400, "cd", "CD"},
        {100, "c", "C"},  {90, "xc", "XC"},  {50, "l", "L"},  {40, "xl", "XL"},
        {10, "x", "X"},   {9, "ix", "IX"},   {5, "v", "V"},   {4, "iv", "IV"},
        {1, "i", "I"},
    };
    std::string out;
    for (const Digit& d : digits)
        while (value >= d.value) {
            out += upper ? d.upper : d.lower;
            value -= d.value;
        }
    return out;
}

}  // namespace

std::string format_counter(int value, CounterStyle style) {
    if (style == CounterStyle::arabic || value < 1) return std::to_string(value);
    switch (style) {
    case CounterStyle::alph: return letters(value, 'a');
    case CounterStyle::Alph: return letters(value, 'A');
    case CounterStyle::roman:
    case CounterStyle::Roman:
        if (value > 4999) return std::to_string(value);
        return roman(value, style == CounterStyle::Roman);
    case CounterStyle::arabic: break;
    }
    return std::to_string(value);
}
