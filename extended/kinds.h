// The functions of the command kinds: what a row of the table that is not
// Kind::handler does, and the text characters with TeX's ligatures.
#pragma once

#include <string>

#include "extended/command.h"
#include "extended/translator.h"

void do_style(Translator& t, const Command& c);
void do_declaration(Translator& t, const Command& c);
void do_size(Translator& t, const Command& c);
void do_symbol(Translator& t, const Command& c);
void do_accent(Translator& t, const Command& c);
void do_invisible(Translator& t, const Command& c);
void do_page_break(Translator& t, const Command& c);
void do_line_break(Translator& t, const Command& c);
void do_heading(Translator& t, const Command& c);
void do_dimension(Translator& t, const Command& c);
// Takes the "{" of a command's argument, or else puts its single token back
// with a "}" after it: either way a "}" then ends the argument.
void enter_argument(Translator& t);
// Opens g for the command's argument: "{" taken, or the single token after it.
void open_argument_group(Translator& t, Group g);
// Runs the row's kind.
void run_command(Translator& t, const Command& c);
// A text character: quotes, dashes and ligatures of the text font.
void text_char(Translator& t, const std::string& ch);
