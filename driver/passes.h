// Passes over one input file: set-up, the preamble copy, the body loop.
#pragma once

// Records an input file of the run (when it exists): no output may be that file.
void guard_input(const char* name);

// Runs pass 1 and, when it recorded labels, pass 2 over the current file.
void convert_file();
// State reset before the first pass of every file.
void reset_file_state();
// Pass state back to its start-up value (a new run).
void reset_pass_state();
