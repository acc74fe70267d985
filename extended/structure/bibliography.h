// Citations and the bibliography: thebibliography, or the .bbl file beside the document.
#pragma once

#include <string>
#include <string_view>

#include "extended/engine/command.h"

class Translator;

// Rows of Kind::handler.
void h_bibliography_x(Translator& t, const Command& c);   // \bibliography, \printbibliography
void h_citation(Translator& t, const Command& c);             // \cite \citep \citet \parencite \textcite ...
void h_multicite(Translator& t, const Command& c);            // \cites \parencites \textcites \footcites ...
void h_bibliography_data(Translator& t, const Command& c);    // \bibliographystyle \nocite \addbibresource
void h_natbib_punct(Translator& t, const Command& c);   // \setcitestyle, \bibpunct
// Pass 2 begins: a list built from the databases before the document named
// its style is numbered as the style orders it.
void bibliography_next_pass();
// Forgets the style the databases were written in (a new file).
void reset_bibliography_x();
