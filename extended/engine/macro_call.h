// A call of one of the document's macros where the tokenizer reads: its
// arguments are taken as its parameters (or its pattern) say and its body is
// read next.
#pragma once

#include <string>
#include <vector>

#include "input/macros.h"

#include "extended/reading/tokenizer.h"

// Expands the document's macro of that name where the tokenizer reads. False
// when there is none.
bool expand_macro_in(Tokenizer& tok, const std::string& name);

// The arguments of a call of m with xparse's arguments (\NewDocumentCommand),
// read where the tokenizer reads: a missing optional one is its default or
// kNoValue, a star or token kBooleanTrue or kBooleanFalse.
std::vector<std::string> xparse_arguments(Tokenizer& tok, const Macro& m);
