// Lines of the input file: read in large blocks and cut as fgets cuts them,
// at most 1024 characters at a time; and the same cut for a plain stream.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "runtime/fixed_str.h"

extern std::string line_S;   // the current input line

// Reads the input from fp, from its start; name is its file name for messages.
void start_input(std::FILE* fp, const char* name);
// 1 when the input has no further character (the end-of-file test by peeking).
int input_eof();
// Reads one line of at most 1024 characters from the input: the newline
// removed, blanks trimmed at both ends. Returns false at end of input.
bool read_trimmed(std::string& line);
// Reads the next body line: read_trimmed, then one blank appended.
void read_body_line();
// Reads the next inner line of an environment into line_S (trimmed, no
// blank appended); false when the input has ended.
bool read_inner_line();

// One fgets read of at most 1024 characters from fp with the newline removed;
// false at end of the stream. n is the length of what is left (up to a zero
// byte, if any). A read error stops the run with status 1, naming name.
bool read_stream_piece(std::FILE* fp, FixedStr& buf, const char* name, std::size_t& n);

// The input state back to its start-up value: no input, no current line.
void reset_input_state();
