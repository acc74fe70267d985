// The command words that an RTF reader would obey in a way that loses text.
#pragma once

#include <cstddef>
#include <string_view>

// True when name, a whole control-word name (its letters only), is an RTF
// destination or a word that hides text or changes how the next bytes are
// read: written as it stands, it would make a reader skip what follows.
bool reader_word(std::string_view name);

// The length of the reader word that text begins with, taken as RTF reads
// a control word (all the letters at its start): 0 when they make none.
std::size_t reader_word_at(std::string_view text);
