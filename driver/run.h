// The command line: options, the file loop, the names and language of each file.
#pragma once

// Prints the help text on standard error and ends the run with status -1.
[[noreturn]] void helpm();

// The whole program: options, then every file. Returns the exit status;
// every stop inside the run ends up here.
int velmo_main(int argc, const char* const argv[]);

// Every piece of run state back to its start-up value (a new run in-process).
void reset_all_state();
