// The verbatim environment: lines copied in the fixed-pitch font.
#pragma once

#include <string>

// Reads and writes the lines up to "\end{verbatim}".
void verbatim_environment();
// Escapes "\", "{" and "}" for RTF, in place.
void VerbatimProcess(std::string& line);
