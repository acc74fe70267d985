// Commands of the running text: inline code (\verb, \lstinline), spaces,
// \par, the date, colour, language switches, \char and \symbol.
#pragma once

#include "extended/engine/command.h"

class Translator;

// Rows of Kind::handler.
void h_line_spacing(Translator& t, const Command& c);   // \onehalfspacing, \doublespacing, \setstretch ...
void h_hspace(Translator& t, const Command& c);
// \hfill, \hfil, \dotfill, \hrulefill: the text after them pushed to the
// line's end (a blank where that cannot be).
void h_fill(Translator& t, const Command& c);
// \centerline, \leftline, \rightline: their text a line of its own, set so.
void h_line_box(Translator& t, const Command& c);
// \vspace{len}, \bigskip, \medskip, \smallskip, \vfill: space before the next
// paragraph (a negative length or \fill: none).
void h_vspace(Translator& t, const Command&);
void h_skip(Translator& t, const Command& c);
// \rule[raise]{width}{height}, \hrule: a line across the text where it is at
// least half the line's width, else a short one in the text (underlined
// no-break spaces as wide as it); a rule without width or height (a strut)
// shows nothing.
void h_rule(Translator& t, const Command& c);
void h_setlength(Translator& t, const Command& c);    // \setlength{\parindent}{..}, \parskip
void h_language(Translator& t, const Command& c);
void h_lstinline(Translator& t, const Command& c);
void h_par(Translator& t, const Command& c);
void h_today(Translator& t, const Command& c);
void h_date_part(Translator& t, const Command& c);
void h_color(Translator& t, const Command& c);
void h_rowcolors(Translator& t, const Command& c);   // xcolor's \rowcolors{start}{odd}{even}
void h_verb(Translator& t, const Command& c);
void h_char(Translator& t, const Command& c);
void h_first_of_two(Translator& t, const Command& c);
