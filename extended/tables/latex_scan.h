// Small readers of LaTeX source for the table writer: groups, optional
// arguments, command names. Each takes the text and a position, never reads
// past the end, and moves the position only over what it read.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "input/ascii.h"

// Skips blanks, newlines and %-comments.
void skip_space(std::string_view s, std::size_t& at);

// The inside of the balanced "{...}" at at (after blanks); nullopt, at
// unchanged, when no "{" is there. An unclosed group runs to the end.
std::optional<std::string_view> read_group(std::string_view s, std::size_t& at);

// The inside of "[...]" at at (after blanks), braces inside kept whole.
std::optional<std::string_view> read_optional(std::string_view s, std::size_t& at);

// An argument: a group's inside, or else the single token at at ("c", "\x").
std::string_view read_argument(std::string_view s, std::size_t& at);

// The command at at ("\hline" -> "hline", "\\" -> "\\", "\&" -> "&"); empty
// when s[at] is no backslash. Does not move.
std::string_view command_at(std::string_view s, std::size_t at);

// Moves at over one token: a command with its name, an escaped character, a
// %-comment, or one character.
void skip_token(std::string_view s, std::size_t& at);

// Moves at over the formula starting there ("$...$", "$$...$$", "\(...\)",
// "\[...\]") and returns true; false, at unchanged, when none starts there
// or it is never closed.
bool skip_math(std::string_view s, std::size_t& at);

