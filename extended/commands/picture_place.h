// Where a picture goes in the text: held with text translated apart (a
// table cell, a title), else a paragraph of its own written straight out.
#pragma once

#include <string>

#include "extended/pictures/picture_lookup.h"

class Translator;

// The picture of \includegraphics[opts]{name} where the text stands: in a
// table cell or other text translated apart, or in the running text when
// in_text is set (a \tikz among words), held with it (up to a bound);
// elsewhere a paragraph of its own written straight out.
void put_picture(Translator& t, const std::string& opts, const std::string& name, const PictureContext& ctx,
                 bool in_text = false);
// The context of a picture at the translator's place: the document's
// folders, the line width, warnings in the first pass.
PictureContext picture_context(Translator& t);

