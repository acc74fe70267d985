// Links: \url, \href, \doi, and \hypertarget with the \hyperlink that leads to it.
#pragma once

#include <string>
#include <string_view>

#include "extended/engine/command.h"

class Translator;

void h_href(Translator& t, const Command& c);
void h_hyperlink(Translator& t, const Command& c);        // \hyperlink{name}{text}
void h_hypertarget(Translator& t, const Command& c);      // \hypertarget{name}{text}
void h_url(Translator& t, const Command& c);
void h_doi(Translator& t, const Command& c);             // \doi{10.1000/x}: "doi: " and a link to doi.org
