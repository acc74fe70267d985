// Pseudocode as the algorithmicx (algpseudocode) and algorithmic packages set
// it: every statement on a line of its own, indented by its blocks, with the
// keywords in bold ("if ... then", "end for") and the line numbers the
// environment's option asks for. A keyword the document renews
// (\algorithmicif) is the document's.
#pragma once

#include <string_view>

#include "extended/engine/command.h"

class Translator;

// \begin{algorithmic}[n]: the lines number every n-th (none without n).
void begin_algorithmic(Translator& t, int number_every);

// Rows of Kind::handler: \State, \If, \EndIf, \For ... and their algorithmic
// forms \STATE, \IF, \ENDIF ... With algorithm2e loaded, its own \If{c}{block},
// \eIf{c}{then}{else}, \For{c}{block}, \KwIn{..}, \KwRet{..}, "\;" ... instead.
void h_algorithm_line(Translator& t, const Command& c);

// algorithm2e's algorithm environment (its float): the lines of its code,
// one statement a line ("\;" ends one), the blocks indented and closed by "end".
// With the ruled styles the caption stands above the code, wherever \caption
// is written in the environment (env: its name).
void begin_algorithm2e(Translator& t, std::string_view env);
// algorithm2e's package options and \RestyleAlgo{style}: ruled, algoruled
// and boxruled put the caption above the code. Forgotten with the pass's state.
void algorithm2e_style(std::string_view styles);
void reset_algorithm2e_style();
// The algorithm package's float is ruled (its default; false after its
// boxed or plain option): the caption between rules, a rule after the code.
extern bool algorithm_float_ruled_fl;
// The algorithm package's options (\usepackage[boxed]{algorithm}).
void algorithm_float_style(std::string_view options);
// The algorithm float is set in the ruled style: the algorithm package's,
// ruled, and no algorithm2e, which sets its own.
bool algorithm_float_is_ruled();
// Row of Kind::handler: \RestyleAlgo{style}.
void h_restyle_algo(Translator& t, const Command& c);
// The end of a block algorithm2e's \If and its kin opened (the command the
// block's text is followed by): "end", "else", "until" and its condition, or nothing.
void h_algorithm2e_block_end(Translator& t, const Command& c);
// The name of that command: a control symbol no document writes.
constexpr const char* kAlgorithm2eBlockEnd = "\\\x03";
