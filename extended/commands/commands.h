// The commands the extended mode knows, each a row saying what kind it is;
// each kind is one small function (extended/commands/kinds.cpp). Rows are kept
// sorted by name and looked up by the whole name, so a short name never
// claims a longer one (\em is not \emph).
#pragma once

#include <cstddef>
#include <string_view>

#include "extended/engine/command.h"

// The command of that whole name; nullptr when the table has none.
const Command* find_command(std::string_view name);
// The rows, for the tests: sorted and unique.
std::size_t command_count();
const Command& command_at(std::size_t i);
