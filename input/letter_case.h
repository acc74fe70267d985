// Letters in capitals and small letters, as \MakeUppercase and
// \MakeLowercase set them: Latin (with Latin-1 and Latin Extended-A),
// Greek and Cyrillic; every other character stays.
#pragma once

#include <string>
#include <string_view>

unsigned upper_codepoint(unsigned cp);
unsigned lower_codepoint(unsigned cp);

// UTF-8 text with every letter in capitals (upper) or small letters; a byte
// that is no UTF-8 stays as it is.
std::string cased_utf8(std::string_view utf8, bool upper);
