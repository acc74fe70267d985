// \footnotemark and \footnotetext: a mark and its text written as one note.
#pragma once

#include <string>
#include <string_view>

#include "extended/engine/command.h"

class Translator;

void h_footnote(Translator& t, const Command& c);
void h_footnotemark(Translator& t, const Command& c);
void h_footnotetext(Translator& t, const Command& c);
