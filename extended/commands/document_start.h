// The RTF that starts the document's text at \begin{document}: the preamble
// file with the fonts of formulas, the list and colour tables, the body font
// and the page number's header or footer.
#pragma once

#include <string>

class Translator;

// Writes the RTF preamble when \begin{document} is met.
void begin_document_output(Translator& t);
// The header and footer bands of the page style (written again where a section starts).
std::string page_bands_rtf(Translator& t);
