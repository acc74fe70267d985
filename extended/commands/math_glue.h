// Formulas in the extended translator: the source handed to the formula
// writer, with the numbers and labels of the document.
#pragma once

#include "extended/engine/command.h"

#include <string_view>

class Translator;

// An inline formula's source (no delimiters) written where the text stands.
void write_inline_math(Translator& t, std::string_view src);
// A display (env as the formula writer names it) as paragraphs of its own.
void write_display_math(Translator& t, std::string_view env, std::string_view body);
// "$" met in the text: an inline formula, or a display with "$$".
void math_dollar(Translator& t);

// Rows of Kind::handler.
void h_math_display(Translator& t, const Command& c);
void h_math_inline(Translator& t, const Command& c);
