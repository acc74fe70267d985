// Pseudocode as the algorithmicx (algpseudocode) and algorithmic packages set
// it: every statement on a line of its own, indented by its blocks, with the
// keywords in bold ("if ... then", "end for") and the line numbers the
// environment's option asks for. A keyword the document renews
// (\algorithmicif) is the document's.
#pragma once

#include "extended/engine/command.h"

class Translator;

// \begin{algorithmic}[n]: the lines number every n-th (none without n).
void begin_algorithmic(Translator& t, int number_every);

// Rows of Kind::handler: \State, \If, \EndIf, \For ... and their algorithmic
// forms \STATE, \IF, \ENDIF ...
void h_algorithm_line(Translator& t, const Command& c);
