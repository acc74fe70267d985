// The RTF preamble copied to the front of every output: from the first file
// found of /usr/local/src/preamble.rtf, ./preamble.rtf and the installation's
// data folder, or else the copy of the project's preamble built into velmo.
#pragma once

#include <string>
#include <string_view>

// The preamble file of the run: /usr/local/src/preamble.rtf when it can be
// read, else ./preamble.rtf when it exists (readable or not), else
// PREFIX/share/velmo/preamble.rtf when it can be read, PREFIX being the
// folder above the program's own bin folder. Empty: the built-in copy.
std::string preamble_file();
// Copies the preamble to the output line by line, as it is; font_entries,
// when given, are written into the font table right after the "{\fonttbl"
// of the first line that opens it.
void RTFpreamble(std::string_view font_entries = {});
