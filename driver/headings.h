// Numbered bold headings for \chapter, \section, \subsection, \subsubsection.
#pragma once

#include <string>

#include "runtime/fixed_str.h"

extern int Chap_int;         // chapters in this pass
extern int Sect_int;         // sections in this pass
extern int SubSect_int;      // subsections in this pass
extern int SubSubSect_int;   // subsubsections in this pass
extern int newpfl_int;       // a chapter heading has been written in this pass
extern FixedStr prt_S;       // the heading title
extern FixedStr chapn_S;     // the chapter number and ".", or empty before the first chapter

enum class Heading { chapter, section, subsection, subsubsection };

// Numbers, translates and writes the heading on line.
void heading(Heading level, const std::string& line);
