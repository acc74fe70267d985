// The command words that an RTF reader would obey in a way that loses text.
#pragma once

#include <string_view>

// True when name, a whole control-word name (its letters only), is an RTF
// destination or a word that hides text or changes how the next bytes are
// read: written as it stands, it would make a reader skip what follows.
bool reader_word(std::string_view name);

// False when no such word begins with the letter first followed by next
// (next is what follows the first letter: another letter, or anything else
// for a one-letter name): a quick test before the name is measured.
bool reader_word_may_start(char first, char next);
