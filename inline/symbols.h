// Symbol-font output: SYMBOL fields, Greek letter fragments and MathSymb.
#pragma once

#include <string>
#include <string_view>

#include "runtime/fixed_str.h"

extern FixedStr tws__S;   // scratch string shared by Special_S and a few handlers

// One row of the Greek table: a name and either a letter of the Symbol
// font (a letter fragment) or, when letter is 0, the code of a field.
struct GreekRow {
    std::string_view name;
    char letter;
    int code;
};
extern const GreekRow greek_rows[43];

// The SYMBOL field for a Symbol-font code, in tws__S.
const char* Special_S(int code);
// Appends the output of a Greek row: its letter fragment or its field.
void append_greek(std::string& out, const GreekRow& row);
// The Greek row whose name begins the text at pos, or nullptr.
const GreekRow* match_greek(std::string_view text, std::size_t pos);

// Translates the Greek names and four symbol names in text from position
// from to position to (0: the last character). A piece that would take the
// text past max(1024, its length) is not inserted; the rest stays as it is.
void MathSymb(std::string& text, int& from, int& to);
void MathSymb(FixedStr& text, int& from, int& to);
