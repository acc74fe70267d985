// The command words that an RTF reader would obey in a way that loses text.
#pragma once

#include <string_view>

// True when name, a whole control-word name (its letters only), is an RTF
// destination or a word that hides text or changes how the next bytes are
// read: written as it stands, it would make a reader skip what follows.
bool reader_word(std::string_view name);
