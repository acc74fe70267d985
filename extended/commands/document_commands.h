// The document's frame: its class and packages, \input and \include,
// \begin and \end, \appendix and \pagestyle.
#pragma once

#include "extended/engine/command.h"

class Translator;

// Rows of Kind::handler.
void h_appendix(Translator& t, const Command& c);
void h_begin(Translator& t, const Command& c);
void h_end(Translator& t, const Command& c);
void h_documentclass(Translator& t, const Command& c);
void h_usepackage(Translator& t, const Command& c);
void h_input(Translator& t, const Command& c);
void h_pagestyle(Translator& t, const Command& c);
void h_geometry(Translator& t, const Command& c);
void h_new_geometry(Translator& t, const Command& c);
void h_pagenumbering(Translator& t, const Command& c);
void h_thispagestyle(Translator& t, const Command& c);
void h_columns(Translator& t, const Command& c);   // \twocolumn, \onecolumn   // \pagenumbering, \frontmatter, \mainmatter
