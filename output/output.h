// The three streams of a pass and every write to the output file.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string_view>

extern std::FILE* fp_1;   // input
extern std::FILE* fp_2;   // output
extern std::FILE* fp_3;   // preamble file while it is copied
extern char fn1__S[160];  // name of the input
extern char fn2__S[160];  // name of the output
extern char fn3__S[160];  // name of the preamble file

// Writes the pieces, then a newline, to the output; with -utf8, UTF-8
// characters become RTF escapes. A failed write stops the run with status 1.
void out_line(std::initializer_list<std::string_view> pieces);
inline void out_line(std::string_view text) { out_line({text}); }
// Writes text and a newline exactly as it is (the preamble copy).
void out_raw_line(std::string_view text);
// Writes the document's last line, whose final "}" closes the document
// group: the groups still open are closed just before that "}".
void out_last_line(std::string_view text);

// Every write keeps the output's groups well formed: a "}" that would close
// the document group before the last line is written as "\}".
extern int groupdepth_int;  // RTF groups open in what this pass has written

// Lines are gathered before they reach fp_2: writes out what was gathered
// (close_output and out_last_line do it themselves). A failed write stops
// the run with status 1.
void flush_output();

// Closes the output, and the group depth starts again at 0; a failure to
// write it out stops the run with status 1.
void close_output();
// The output last closed, a finished conversion, takes the place of the
// output file; a failure stops the run with status 1.
void replace_output();
// Closes whatever is still open, without checks, and removes an output that
// was not finished (the run is ending).
void close_all_files();
