// The figure environment: a numbered heading, "file=" and "caption=" lines.
#pragma once

#include <string>

#include "runtime/fixed_str.h"

extern std::string tline_S;   // the current inner line of an environment and one blank
extern FixedStr file_S;       // the picture file named last in this figure
extern FixedStr d_S;          // argument just taken from a figure line

// Reads and writes the figure up to its "\end{figure}" line.
void figure_environment(int star);
