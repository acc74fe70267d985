// Math mode: "$" opens and closes a formula; inside it, numbers, Greek
// letters, symbols, function names, roots and fractions.
#pragma once

#include <string>

#include "inline/scan.h"

// The math gate at the scan position. Returns the characters taken, kRewrote
// when a handler rewrote the line itself, 0 when nothing here claims it.
int math_gate(Scan& s);

// 1 plus the blanks, "+" and "-" in text; 0 for an empty text.
void CountVariables(const std::string& text, int& count);
