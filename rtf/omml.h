// Office Math (OMML) as RTF carries it: the \mmath destination that Word
// and LibreOffice read as an equation their users can edit, with the
// formula's text beside it in \mmathPict for readers without equations
// (AbiWord). The writers here know nothing of LaTeX: each appends one
// element whose parts are sequences of elements already written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The two kinds of run: math (letters italic, digits and signs upright, the
// spacing the equation's own) and normal text (upright, as typed).
enum class OmmlRun : unsigned char { Math, Text };

// Opens and closes a run (\mr) of that kind; what goes between are
// characters written by omml_char.
void omml_open_run(std::string& out, OmmlRun kind);
void omml_close_run(std::string& out, OmmlRun kind);
// The math run written and closed at run_at, the last thing in out, made a
// normal-text run of the same characters.
void omml_math_run_to_text(std::string& out, std::size_t run_at);
// An element that shows nothing: the base of a script on nothing ({}^2),
// the missing side of left scripts. (An empty element is a placeholder box.)
inline constexpr std::string_view kOmmlNothing = "{\\mr{\\mnor \\u8203?}}";
// One character of a run: ASCII as itself (backslash and braces as "\uN?",
// which a reader skipping the equation does not take for groups), the rest
// as "\uN?" (a surrogate pair beyond U+FFFF); cp at or past
// 0x110000 is the byte cp - 0x110000 of the document's code page ("\'hh").
void omml_char(std::string& out, char32_t cp);

// A fraction: with its bar, or without one (\binom's inside, \atop).
void omml_fraction(std::string& out, std::string_view num, std::string_view den, bool bar);
// Scripts to the right of base: sub or sup may be null, not both.
void omml_scripts(std::string& out, std::string_view base, const std::string* sub, const std::string* sup);
// Scripts to the left of base (\prescript).
void omml_prescripts(std::string& out, std::string_view base, const std::string* sub, const std::string* sup);
// Limits below and above base (\lim_{..}, \overset, a brace's label):
// below or above may be null, not both.
void omml_limits(std::string& out, std::string_view base, const std::string* below, const std::string* above);
// A large operator with its limits under and over it (display sums) or
// beside it (integrals, text style); sub or sup may be null. Its operand
// follows: the element is left open after "{\me " until omml_nary_close.
void omml_nary_open(std::string& out, char32_t op, bool under_over, const std::string* sub, const std::string* sup);
void omml_nary_close(std::string& out);
// A root of e; degree "" for a square root.
void omml_radical(std::string& out, std::string_view degree, std::string_view e);
// e between delimiters that grow with it; 0 for none on that side.
void omml_delimited(std::string& out, char32_t open, char32_t close, std::string_view e);
// Parts between delimiters, parted by separator (\middle|), all growing.
void omml_delimited(std::string& out, char32_t open, char32_t close, char32_t separator,
                    const std::vector<std::string>& parts);
// An accent over e: a combining mark (U+0302 ...); U+0305 and U+0332 are
// a bar over and under e.
void omml_accent(std::string& out, char32_t mark, std::string_view e);
// A brace (or another sign) stretched over or under e.
void omml_group_char(std::string& out, char32_t sign, bool over, std::string_view e);
// Rows of cells: a matrix; a matrix whose columns are set flush left or
// right where align says so ('l', 'c', 'r' a column; shorter: centred).
void omml_matrix(std::string& out, const std::vector<std::vector<std::string>>& rows, std::string_view align = {});
// Rows one under another (\substack).
void omml_rows(std::string& out, const std::vector<std::string>& rows);
// e in a box (\boxed).
void omml_border_box(std::string& out, std::string_view e);
// e taking its room but not shown (\phantom).
void omml_phantom(std::string& out, std::string_view e);

// The formula whole: omml inside \mmath (a display in \moMathPara), then
// text, today's rendering of it, in \mmathPict for readers without
// equations, which skip \mmath.
void omml_formula(std::string& out, std::string_view omml, std::string_view text, bool display);
// The document's math properties for the header: the math font (its number
// in the font table) and the layout LaTeX gives displays.
void omml_properties(std::string& out, int font);
