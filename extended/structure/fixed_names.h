// LaTeX's fixed names (\figurename, \chaptername, \refname ...): the word of
// the document's language, or the document's own renewal of it.
#pragma once

#include <string_view>

#include "extended/engine/command.h"

class Translator;

// One of LaTeX's fixed names (\figurename, \chaptername ...) where it is
// printed: the document's own definition when it made one, else the word
// of its language.
void put_fixed_name(Translator& t, std::string_view command, const char* word);
// \figurename, \contentsname ... met in the text (rows of Kind::handler).
void h_fixed_name(Translator& t, const Command& c);
