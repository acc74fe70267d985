// Tokens of LaTeX math source, read left to right without copying.
#pragma once

#include "input/encoding.h"  // decode_utf8

#include <cstddef>
#include <string_view>

enum class TokKind : unsigned char {
    End,      // no more source
    Open,     // {
    Close,    // }
    Sup,      // ^
    Sub,      // _
    Amp,      // &
    Tie,      // ~
    Break,    // \\ (with its * and [length] passed over)
    Word,     // \name: name holds the letters
    Symbol,   // \c: name holds the one character
    Char,     // any other character: cp
};

// A byte that begins no UTF-8 sequence comes as a character of its own:
// kMathByte plus its value, written as "\'hh" (the document's code page).
constexpr char32_t kMathByte = 0x110000;

struct MathToken {
    TokKind kind = TokKind::End;
    std::string_view name;
    char32_t cp = 0;
};

struct MathScan {
    std::string_view src;
    std::size_t pos = 0;
};

// The next token; blanks and % comments are passed over.
MathToken next_token(MathScan& sc);
// The source of the next argument: the inside of a {group} (to its matching
// brace, or to the end), one control sequence, or one character; "" at the end.
std::string_view raw_argument(MathScan& sc);
// The inside of an optional [argument] when one follows; found tells.
std::string_view optional_argument(MathScan& sc, bool& found);
