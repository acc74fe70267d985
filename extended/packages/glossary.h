// Glossaries and abbreviations as the packages authors use set them:
// glossaries (\newacronym, \newglossaryentry, \gls and its family,
// \printglossary), acronym (\acro, \ac ...) and acro (\DeclareAcronym).
// An abbreviation's first use is its long form with the short one after
// it, later uses the short form; the lists show the entries the document
// uses, so a list before their first use is written in a second pass.
#pragma once

#include <string_view>

#include "extended/engine/command.h"
#include "extended/engine/translator.h"

constexpr std::size_t kTermsMax = 10000;   // entries and abbreviations per document

// Rows of Kind::handler.
void h_new_term(Translator& t, const Command& c);     // \newacronym, \newglossaryentry, \acro, \DeclareAcronym ...
void h_use_term(Translator& t, const Command& c);     // \gls, \Gls, \glspl, \acrshort, \ac, \acs, \acl ...
void h_reset_terms(Translator& t, const Command& c);  // \glsresetall, \glsunset, \acused ...
void h_print_terms(Translator& t, const Command& c);  // \printglossary, \printacronyms ...

// The acronym package's list: \begin{acronym} ... \end{acronym}, whose
// \acro lines are its entries.
void begin_acronym_list(Translator& t);

// A list was asked for in pass 1: pass 2 writes it with what pass 1 saw used.
bool terms_need_second_pass();
// A new pass: first uses start again; what was used is kept for the lists.
void terms_next_pass();
// Everything forgotten (a new file).
void reset_terms();
