// The extended mode's run over one input file: the document read through its
// declared encoding and its \input files, translated, written whole.
#pragma once

// Translates the current input (fp_1, named infile_S) and writes the whole
// RTF document, the preamble file first, through the driver's output.
void convert_body_x();
// True when pass 1 met what only a second pass writes right (references).
bool x_second_pass_needed();
// Extended-mode state back to its start (a new file or run).
void reset_x_state();
