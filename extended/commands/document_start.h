// The RTF that starts the document's text at \begin{document}: the preamble
// file with the fonts of formulas, the list and colour tables, the body font
// and the page number's header or footer.
#pragma once

class Translator;

// Writes the RTF preamble when \begin{document} is met.
void begin_document_output(Translator& t);
