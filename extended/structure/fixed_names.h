// LaTeX's fixed names (\figurename, \chaptername, \refname ...): the word of
// the document's language, or the document's own renewal of it.
#pragma once

#include <string>
#include <string_view>

#include "extended/engine/command.h"

class Translator;

// One of LaTeX's fixed names (\figurename, \chaptername ...) where it is
// printed: the document's own definition when it made one, else the word
// of its language.
void put_fixed_name(Translator& t, std::string_view command, const char* word);
// The bold head of a caption, "Slika 1.2: ": the fixed name, the number, a colon.
void put_caption_head(Translator& t, std::string_view command, const char* word, const std::string& number,
                      std::string_view after = ": ");
// \figurename, \contentsname ... met in the text (rows of Kind::handler).
void h_fixed_name(Translator& t, const Command& c);
