// The output file of a conversion: written under a temporary name beside it
// and put in its place only when the conversion has finished, so that a
// failed or interrupted run leaves an earlier output as it was.
#pragma once

#include <cstdio>

// Opens the output of a pass for writing. A regular file, or a name that does
// not exist yet, is written under a new temporary name in its folder (the
// folder of the file at the end of its symbolic links) and takes its place
// only by keep_output_file; the temporary file of an earlier pass is removed.
// Anything else (a device, a pipe) is opened and written as it is. nullptr,
// errno set, when the output cannot be opened as a plain create would open it.
std::FILE* open_output_file(const char* name);
// The output, written and closed, replaces the file it stands for: a new file
// keeps the permissions its creation gave it, a replaced one those it had.
// False, errno set and the temporary file removed, when it cannot.
bool keep_output_file();
// Removes the temporary file, if any: the conversion did not finish.
void drop_output_file();
// Has SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE remove the temporary file
// before they end the run as they would; a file grown past its size limit
// (SIGXFSZ) becomes an ordinary write error.
void install_output_cleanup();
