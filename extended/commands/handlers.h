// The functions of the command kinds and of the commands with logic of
// their own (rows of Kind::handler).
#pragma once

#include "extended/engine/command.h"
#include "extended/engine/translator.h"

// Rows of Kind::handler.
void h_appendix(Translator& t, const Command& c);
// run_command calls these through the row's fn, passing the row itself as c, and does nothing for
// a row whose fn is null.
void h_begin(Translator& t, const Command& c);
void h_caption(Translator& t, const Command& c);
void h_char(Translator& t, const Command& c);
void h_def(Translator& t, const Command& c);
void h_documentclass(Translator& t, const Command& c);
void h_end(Translator& t, const Command& c);
void h_first_of_two(Translator& t, const Command& c);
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
// Reads up to \\) and then shares write_inline_math with the single $ of math_dollar. With output
// discarded, a formula that needs no hooks becomes one space, which still starts or continues the
// paragraph.
void h_math_inline(Translator& t, const Command& c);
void h_newcommand(Translator& t, const Command& c);
void h_declaremathoperator(Translator& t, const Command& c);
void h_date_part(Translator& t, const Command& c);
void h_newenvironment(Translator& t, const Command& c);
void h_par(Translator& t, const Command& c);
void h_pagestyle(Translator& t, const Command& c);
void h_color(Translator& t, const Command& c);
void h_today(Translator& t, const Command& c);
void h_usepackage(Translator& t, const Command& c);
void h_verb(Translator& t, const Command& c);

