// Outside programs that help where the machine has them (BibTeX for a
// style of its own, poppler's pdftoppm for a PDF picture): each runs
// without a shell, from its name on PATH, in a scratch folder of its own,
// with its input and output closed and a time limit. The conversion works
// without them.
#pragma once

#include <optional>
#include <string>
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
