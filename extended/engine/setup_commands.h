// The commands that set a document up (its page, colours, listings, links,
// captions, column types, fonts, headers): LaTeX prints none of their
// arguments, and neither does the extended mode.
#pragma once

#include <cstddef>
#include <string_view>

// The brace arguments a setup command takes (a star and [..] options
// around them are taken as well); -1 for a name that is no setup command.
int setup_command_args(std::string_view name);

// The table's names, for the tests: each once, none in the command table.
std::size_t setup_command_count();
std::string_view setup_command_at(std::size_t i);
