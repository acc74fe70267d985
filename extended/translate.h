// The extended mode's run over one input file: the document read through its
// declared encoding and its \input files, translated, written whole.
#pragma once

#include <string>
#include <vector>

#include "input/encoding.h"

class Translator;

// Translates the current input (fp_1, named infile_S) and writes the whole
// RTF document, the preamble file first, through the driver's output.
void convert_body_x();
// True when pass 1 met what only a second pass writes right (references).
bool x_second_pass_needed();
// Extended-mode state back to its start (a new file or run).
void reset_x_state();

// What the handlers ask of the run:
// Writes the RTF preamble when \begin{document} is met.
void begin_document_output(Translator& t);
// Reads the named file where the command stands (path rules of safe_path.h),
// or warns on the console why not.
void input_file(Translator& t, const std::string& name);
// Takes a babel or polyglossia language name; -lang given on the command
// line wins. Unknown names are left alone.
void declare_language(const std::string& name);
// The main document's folder and the \graphicspath folders.
const std::string& document_folder();
// The encoding the document's files are read in.
Encoding document_encoding();
const std::vector<std::string>& graphics_path();
void set_graphics_path(std::vector<std::string> folders);
// \epsfxsize and \epsfysize as assigned ("3cm"; "" when unset): the size of
// the next \epsffile or \epsfbox, which sets them back to "".
extern std::string epsf_width_S;
extern std::string epsf_height_S;
// 1 once the warning of a macro that expands without end was given for
// this file (it is given once, whichever macro it is).
extern int macro_loop_warned_fl_int;
