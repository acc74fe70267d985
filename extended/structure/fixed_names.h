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
// The caption package's look of a caption's label (its options,
// \captionsetup): labelfont=bf sets it in bold (LaTeX's own is upright),
// labelsep the separator after the number. Set by the preamble, so back to
// LaTeX's own at each pass's start.
extern bool caption_label_bold_fl;
extern std::string caption_label_sep_S;   // ": " (colon), ". " (period), " " (space) ...
void caption_options(std::string_view keys);
void reset_caption_style();

// The head of a caption, "Slika 1.2: ": the fixed name, the number and the
// separator (after, else the caption package's); bold where the package
// says so, or bold asks (the algorithm float's ruled style).
void put_caption_head(Translator& t, std::string_view command, const char* word, const std::string& number,
                      std::string_view after = {}, bool bold = false);
// \captionsetup[type]{keys}
void h_captionsetup(Translator& t, const Command&);
// \figurename, \contentsname ... met in the text (rows of Kind::handler).
void h_fixed_name(Translator& t, const Command& c);
