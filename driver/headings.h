// Numbered bold headings for \chapter, \section, \subsection, \subsubsection.
#pragma once

#include <string>

#include "runtime/fixed_str.h"

extern FixedStr prt_S;       // the heading title
extern FixedStr chapn_S;     // the chapter number and ".", or empty before the first chapter

enum class Heading { chapter, section, subsection, subsubsection };

// Numbers, translates and writes the heading on line.
void heading(Heading level, const std::string& line);
