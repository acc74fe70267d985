// The date of the run, as LaTeX's \today, \year, \month and \day give it.
#pragma once

#include <ctime>
#include <string_view>

// The date LaTeX would run on: today, or the one SOURCE_DATE_EPOCH gives
// (seconds since 1970, the convention of reproducible builds).
std::tm date_of_run();
// TeX's \year, \month or \day (by name) of the run's date.
int date_part(std::string_view name);
