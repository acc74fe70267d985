// The commands a formula knows, each a row saying what kind it is.
#pragma once

#include <string_view>

// What a command is; each kind is written by one rule of the formula writer.
enum class MathKind : unsigned char {
    Ord,          // a sign written upright: cp
    Letter,       // a sign written as a variable (lower-case Greek): cp
    Bin,          // binary operator: cp
    Rel,          // relation or arrow: cp
    Open,         // opening delimiter: cp
    Close,        // closing delimiter: cp
    Punct,        // punctuation: cp
    BigOp,        // large operator, limits become scripts: cp
    Func,         // function name written upright: plain is the name
    Accent,       // combining accent after every character of the argument: cp
    Font,         // alphabet of the argument: cp is a MathAlphabet
    FontSwitch,   // alphabet of the rest of the group: cp is a MathAlphabet
    Text,         // text-mode argument; cp 1 bold, 2 italic
    Space,        // a space: cp (0: none); plain is the fallback
    Ignore,       // sizes and styles: nothing written
    Left, Right, Middle,
    Frac, Binom, Sqrt, Not, OperatorName,
    Begin, End,
    Label, Tag, NoTag,
    DropArg,      // the argument is not written (\phantom, \label-like)
    DropFirstArg, // \textcolor{c}{x}: x is written
    SpaceArg,     // \hspace{len}: a space
    Overset,      // \overset{a}{b}: b with a as superscript
    Underset,     // \underset{a}{b}: b with a as subscript
    XArrow,       // \xrightarrow[b]{a}: the arrow cp with scripts
    Pmod,         // \pmod{x}: " (mod x)"
    Bmod,         // \bmod: " mod "
    Substack,     // \substack{a\\b}: the rows side by side, parted by commas
    Prescript,    // \prescript{sup}{sub}{base}: the scripts before the base
};

// Alphabets of \mathbb, \mathcal ... (the cp of Font rows).
enum MathAlphabet : char32_t {
    kAlphaNormal, kAlphaRoman, kAlphaItalic, kAlphaBold, kAlphaBoldSymbol,
    kAlphaBlackboard, kAlphaScript, kAlphaFraktur, kAlphaSans, kAlphaMono,
};

struct MathSymbol {
    std::string_view name;   // without the backslash
    MathKind kind;
    char32_t cp;
    std::string_view plain;  // ASCII fallback for readers without Unicode
};

// The row of the command named name, or nullptr.
const MathSymbol* find_math_symbol(std::string_view name);
// A row whose sign is cp (typed as itself in the source), or nullptr.
const MathSymbol* find_math_sign(char32_t cp);
// The single character for relation cp crossed out (\not=), or 0 when none.
char32_t negated_relation(char32_t cp);
// The code point of ASCII letter or digit c in alphabet a (c itself when the
// alphabet has no form of its own).
char32_t alphabet_char(char32_t a, char c);
// The character an equation shows for cp written in alphabet a: the sans-serif
// and monospace forms of ASCII letters and digits (which the text keeps as
// they are), cp itself otherwise.
char32_t omml_alphabet_char(char32_t a, char32_t cp);
