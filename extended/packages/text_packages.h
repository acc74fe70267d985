// Small packages of running text: csquotes' quotations in the language's
// marks (nested ones in the inner marks), xspace and hyphenat.
#pragma once

#include "extended/engine/command.h"
#include "extended/engine/translator.h"

// Rows of Kind::handler.
void h_quote(Translator& t, const Command& c);        // \enquote, \textquote, \foreignquote, \blockquote ...
void h_quote_mark(Translator& t, const Command& c);   // the marks \enquote puts around its text
void h_xspace(Translator& t, const Command& c);

// No quotation open (a new pass).
void reset_quotes();
