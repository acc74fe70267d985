// Counter values as LaTeX prints them: \arabic, \alph, \Alph, \roman, \Roman.
#pragma once

#include <string>

enum class CounterStyle { arabic, alph, Alph, roman, Roman };

// The value in the style: "3", "c", "C", "iii", "III". Letters go on past z
// as aa, ab, ... ; roman numerals above 4999 and values below 1 in a letter
// or roman style are written in arabic digits.
std::string format_counter(int value, CounterStyle style);
