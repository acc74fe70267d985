// Formulas as Unicode text: LaTeX math source in, an RTF fragment out that
// every reader shows without special fonts.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "extended/math/math_hooks.h"
#include "extended/math/math_symbols.h"

// An inline formula ($...$, \(...\)) given without its delimiters, as an RTF
// fragment: groups balanced, no paragraph marks, ASCII only.
InlineRtf math_inline_rtf(std::string_view src, const MathHooks& hooks);

// Whether writing the inline formula src would call a hook: text inside it
// (\text, \mbox ...), a \label or \tag, an environment. A formula that
// calls none can be left unwritten where its output is not wanted.
bool math_inline_calls_hooks(std::string_view src);

// Whether word(name, its sign or nullptr) holds for a command word of the
// formula source src.
bool math_source_has(std::string_view src, const std::function<bool(std::string_view, const MathSymbol*)>& word);

// The numbers a display takes when that is all it does beyond its text: no
// text, label or tag inside it, and one number at most (a numbered
// display of one number, or an unnumbered one); -1 when it does more.
int math_display_numbers(std::string_view env, std::string_view body);

// A display: env names it ("equation", "equation*", "align", "align*",
// "gather", "gather*", "multline", "multline*", "eqnarray", "eqnarray*",
// "displaymath", "[" for \[...\], "$$" for $$...$$); body is the source
// between its opening and closing. Returns whole paragraphs, each starting
// with paragraph_start (the caller's "\pard..." text) and ending with "\par";
// a numbered row carries "(n)" at a right tab stop on its own line;
// space_around twips stand above its first row and below its last.
std::string math_display_rtf(std::string_view env, std::string_view body,
                             std::string_view paragraph_start, const MathHooks& hooks, int space_around = 0);
