// One RTF fragment of a formula being written: characters in runs of one
// format, each run its own group, and the measures a fraction or root needs
// to decide on parentheses.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr unsigned kRunItalic = 1;
constexpr unsigned kRunBold = 2;
constexpr unsigned kRunSignFont = 4;   // in the sign font (math_sign_font_S)

struct MathOut {
    std::string s;            // the RTF written so far
    unsigned run = 0;         // format of the open run group; 0 when none is open
    // Measures of the outermost level of the fragment.
    int level = 0;            // depth of groups, roots, delimiters inside the fragment
    int parens = 0;           // open "(" or "[" at the outermost level
    int atoms = 0;            // items side by side at the outermost level
    bool op = false;          // an operator, relation, function or fraction there
    bool scripted = false;    // an item there carries a script
    bool digits = false;      // the last item there is a run of digits
    // Spacing.
    bool pending_space = false;           // a function name waits for its argument
    std::size_t spaced_end = std::string::npos;  // end of s just after the space written
                                                 // after a sign (one that may be taken back)
    std::size_t frac_begin = std::string::npos;  // the last fraction written, when it
    std::size_t frac_end = std::string::npos;    // is still the end of s
};

// kRunSignFont when cp is written in the sign font, else 0.
unsigned sign_font_for(char32_t cp);
// Closes the open run group, if any.
void close_run(MathOut& o);
// Takes back the space written after a sign when it still ends s.
bool take_back_space(MathOut& o);
// Appends RTF control text outside any run.
void put_rtf(MathOut& o, std::string_view rtf);
// Appends one character in run format fmt; plain is what readers without
// Unicode show ("" for nothing, "?" when empty and not a combining mark).
void put_char(MathOut& o, char32_t cp, unsigned fmt, std::string_view plain);
// Appends ASCII or UTF-8 text with RTF's special characters escaped, upright.
void put_text(MathOut& o, std::string_view text);
// Appends character cp as RTF to out: "\'hh", "\uN" with its fallback, or
// the character itself (escaped when RTF gives it a meaning).
void append_math_char(std::string& out, char32_t cp, std::string_view plain);
