// Outside programs that help where the machine has them (BibTeX for a
// style of its own, poppler's pdftoppm for a PDF picture): each runs
// without a shell, from its name on PATH, in a scratch folder of its own,
// with its input and output closed and a time limit. The conversion works
// without them.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A new empty folder under $TMPDIR (or /tmp); nullopt when none can be made.
std::optional<std::string> make_scratch_folder(const char* tag);
// Removes a scratch folder and all in it.
void remove_scratch_folder(const std::string& folder);

// Runs argv (argv[0] searched on PATH) in folder, standard input and
// output on /dev/null, writing files only where it runs (openout_any=p for
// TeX's programs), with the environment's variables and settings
// ("NAME=value", replacing a variable of that name). Its exit status, or -1
// when it could not start, was killed or ran past seconds.
int run_program(const std::string& folder, const std::vector<std::string>& argv, int seconds,
                const std::vector<std::string>& settings = {});
// Waits for a child process, killing it past seconds: its exit status, or
// -1 when it was killed or ended by a signal.
int wait_for_child(pid_t pid, int seconds);
// Writes a file a program reads (in a scratch folder); false when it could not.
bool write_text_file(const std::string& path, const std::string& text);
// An executable file of that name in a folder of PATH.
bool program_on_path(std::string_view program);
