// The title block and the tables of contents, figures and tables.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "extended/engine/command.h"

class Translator;

// A numbered heading is met (pass 1 records it for the table of contents):
// level as extended/structure/counters.h's Level, outline its reader level, the
// heading's argument next in the input (left there), short_title its
// optional argument.
// The bookmark of the index-th entry of a list (a ContentsList bit): where
// pass 2 writes that heading or caption, for the list's page number.
std::string contents_bookmark(int list, std::size_t index);
void note_heading_x(Translator& t, int level, int outline, const std::string& number,
                    const std::string& short_title);
// A caption is met: kind "figure" or "table", the caption's argument next in
// the input (left there).
void note_caption_x(Translator& t, const std::string& kind, const std::string& number,
                    const std::string& short_title);
void h_contents(Translator& t, const Command& c);         // \tableofcontents \listoffigures \listoftables
// \addcontentsline{toc|lof|lot}{level}{text}: an entry of that list here,
// unnumbered unless the text opens with \numberline{number}.
void h_addcontentsline(Translator& t, const Command& c);
void h_maketitle(Translator& t, const Command& c);
void h_title_part(Translator& t, const Command& c);       // \title \author \date
