// The functions of the command kinds and of the commands with logic of
// their own (rows of Kind::handler).
#pragma once

#include "extended/commands.h"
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

// Rows of Kind::handler.
void h_appendix(Translator& t, const Command& c);
void h_begin(Translator& t, const Command& c);
void h_caption(Translator& t, const Command& c);
void h_char(Translator& t, const Command& c);
void h_def(Translator& t, const Command& c);
void h_documentclass(Translator& t, const Command& c);
void h_end(Translator& t, const Command& c);
void h_first_of_two(Translator& t, const Command& c);
void h_footnote(Translator& t, const Command& c);
void h_graphics(Translator& t, const Command& c);
void h_graphicspath(Translator& t, const Command& c);
void h_epsfsize(Translator& t, const Command& c);
void h_subfloat(Translator& t, const Command& c);
void h_hspace(Translator& t, const Command& c);
void h_input(Translator& t, const Command& c);
void h_label(Translator& t, const Command& c);
void h_let(Translator& t, const Command& c);
void h_language(Translator& t, const Command& c);
void h_lstinline(Translator& t, const Command& c);
void h_makeat(Translator& t, const Command& c);
void h_math_display(Translator& t, const Command& c);
void h_math_inline(Translator& t, const Command& c);
void h_newcommand(Translator& t, const Command& c);
void h_declaremathoperator(Translator& t, const Command& c);
void h_date_part(Translator& t, const Command& c);
// TeX's \year, \month or \day (by that name) of the date LaTeX would run
// on: today, or the one SOURCE_DATE_EPOCH gives.
int date_part(std::string_view name);
void h_fixed_name(Translator& t, const Command& c);
void h_newenvironment(Translator& t, const Command& c);
void h_par(Translator& t, const Command& c);
void h_pagestyle(Translator& t, const Command& c);
void h_color(Translator& t, const Command& c);
void h_today(Translator& t, const Command& c);
void h_usepackage(Translator& t, const Command& c);
void h_verb(Translator& t, const Command& c);

// A text character: quotes, dashes and ligatures of the text font.
void text_char(Translator& t, const std::string& ch);
// "$" met in the text: an inline formula, or a display with "$$".
void math_dollar(Translator& t);
