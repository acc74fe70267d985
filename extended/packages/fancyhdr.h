// fancyhdr's page headers and footers: \pagestyle{fancy} with \fancyhead,
// \fancyfoot, \fancyhf and \lhead ... \rfoot, one band for every page (the
// odd pages' fields where the document sets odd and even apart), left,
// centre and right at tab stops, the rule under the head. \thepage is the
// page number; \leftmark and \rightmark, which readers cannot fill, are left out.
#pragma once

#include <string>

#include "extended/engine/command.h"

class Translator;

// True when \pagestyle{fancy} asks for these bands.
bool fancy_page_style();
// The header and footer bands, the fields translated as inline text.
std::string fancy_bands_rtf(Translator& t);
// Everything set forgotten (a new pass).
void reset_fancyhdr();

// Rows of Kind::handler: \fancyhead, \fancyfoot, \fancyhf, \lhead ... \rfoot,
// \thepage.
void h_fancy_field(Translator& t, const Command& c);
void h_thepage(Translator& t, const Command& c);
