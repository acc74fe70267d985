// Formulas as Unicode text: LaTeX math source in, an RTF fragment out that
// every reader shows without special fonts.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// What the formula writer asks of the text translator around it.
struct MathHooks {
    // Text-mode LaTeX (the argument of \text, \mbox, \textrm ... inside a
    // formula) translated to RTF; when empty, the argument is written plain.
    std::function<std::string(std::string_view)> text;
    // The number text of the next numbered display row ("2.3"); called once
    // for every row that gets a number.
    std::function<std::string()> next_number;
    // A \label{key} met in a formula; number is the number text of its row
    // ("" when the row has none).
    std::function<void(std::string_view key, std::string_view number)> label;
};

// An inline formula ($...$, \(...\)) given without its delimiters, as an RTF
// fragment: groups balanced, no paragraph marks, ASCII only.
std::string math_inline_rtf(std::string_view src, const MathHooks& hooks);

// A display: env names it ("equation", "equation*", "align", "align*",
// "gather", "gather*", "multline", "multline*", "eqnarray", "eqnarray*",
// "displaymath", "[" for \[...\], "$$" for $$...$$); body is the source
// between its opening and closing. Returns whole paragraphs, each starting
// with paragraph_start (the caller's "\pard..." text) and ending with "\par";
// a numbered row carries "(n)" at a right tab stop on its own line.
std::string math_display_rtf(std::string_view env, std::string_view body,
                             std::string_view paragraph_start, const MathHooks& hooks);
