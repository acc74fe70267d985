// What the extended mode knows of the document being converted beyond its
// text: the folder and encoding its files are read from, its \graphicspath
// and the epsf sizes waiting for the next picture.
#pragma once

#include <string>
#include <vector>

#include "input/encoding.h"

// The main document's folder, and its file.
const std::string& document_folder();
const std::string& document_file();
// The encoding the document's files are read in.
Encoding document_encoding();
// Where the document is read from: set at the start of a file's first pass.
void set_document_source(std::string folder, std::string file, Encoding encoding);
// The \graphicspath folders, in their order.
const std::vector<std::string>& graphics_path();
void set_graphics_path(std::vector<std::string> folders);
// \epsfxsize and \epsfysize as assigned ("3cm"; "" when unset): the size of
// the next \epsffile or \epsfbox, which sets them back to "".
extern std::string epsf_width_S;
extern std::string epsf_height_S;
// 1 once the warning of a macro that expands without end was given for
// this file (it is given once, whichever macro it is).
extern int macro_loop_warned_fl_int;

// The graphics path and epsf sizes forgotten (the start of a pass).
void reset_graphics_state();
// Everything here back to its start (a new file or run).
void reset_document_state();
