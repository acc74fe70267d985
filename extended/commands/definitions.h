// The document's own definitions: \def, \newcommand and its kin, \let,
// \newenvironment, \DeclareMathOperator, \makeatletter.
#pragma once

#include "extended/engine/command.h"

class Translator;

// Rows of Kind::handler.
void h_def(Translator& t, const Command& c);
void h_newcommand(Translator& t, const Command& c);
void h_newdocumentcommand(Translator& t, const Command& c);   // xparse's commands and environments
void h_declaremathoperator(Translator& t, const Command& c);
void h_let(Translator& t, const Command& c);
void h_floatname(Translator& t, const Command& c);   // \floatname, \SetAlgorithmName
void h_makeat(Translator& t, const Command& c);
void h_newenvironment(Translator& t, const Command& c);
