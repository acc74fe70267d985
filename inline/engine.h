// The line translation engine: one left-to-right scan of a line, in which
// handlers claim characters at the scan position and the engine splices
// their replacement in. A replacement is never scanned again.
#pragma once

#include <string>
#include <string_view>

#include "inline/scan.h"
#include "runtime/fixed_str.h"

// Translates text in place into RTF; it grows as far as the translation needs.
void slovix(std::string& text);
// Translates text and returns the translation, valid until the next one.
std::string_view slovix_view(std::string_view text);
// Translates a fixed string in place; the result is cut to 1024 characters.
void slovix(FixedStr& text);

