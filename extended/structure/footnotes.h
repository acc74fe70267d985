// Notes: \footnote, \footnotemark and \footnotetext (a mark and its text
// written as one note), and the notes of the margin.
#pragma once

#include <string>
#include <string_view>

#include "extended/engine/command.h"

class Translator;

void h_footnote(Translator& t, const Command& c);
void h_footnotemark(Translator& t, const Command& c);
void h_footnotetext(Translator& t, const Command& c);
// Notes in the margin as comments there: \marginpar, \marginnote, todonotes'
// \todo; todonotes' \missingfigure as a framed paragraph naming the figure to come.
void h_margin_note(Translator& t, const Command& c);
