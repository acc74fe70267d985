// Reading LaTeX source held in a string, for the readers that take a piece
// of the document whole (a table's body, a formula): command names, blanks
// and comments, groups and optional arguments. The same lexical rules as the
// tokenizer, which reads the document as it streams: a command's name is
// its ASCII letters ("@" among them where the source is a package's or a
// table's), "%" comments to the line's end, a backslash takes the character
// after it along. Every reader takes the text and a position, never reads
// past the end, and moves the position only over what it read.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "input/ascii.h"

// A letter of a command's name; "@" too where at_letter.
constexpr bool is_command_letter(int c, bool at_letter) { return is_ascii_letter(c) || (at_letter && c == '@'); }

// A blank between tokens: a space, a tab, a line end, a form feed.
constexpr bool is_source_blank(int c) { return is_ascii_blank(c) || c == '\f'; }

// Skips blanks, newlines and %-comments.
void skip_space(std::string_view s, std::size_t& at);

// The command at at ("\hline" -> "hline", "\\" -> "\\", "\&" -> "&"); empty
// when s[at] is no backslash. Does not move.
std::string_view command_at(std::string_view s, std::size_t at, bool at_letter = true);

// Moves at over one token: a command with its name, an escaped character, a
// %-comment, or one character.
void skip_token(std::string_view s, std::size_t& at, bool at_letter = true);

// From pos, just inside an opening brace or bracket, the position of the
// close that ends it: the "}" of the group, or for close "]" a "]" outside
// braces (a "}" of the group around ends it too); commands, escaped
// characters and comments are passed over. s.size() when there is none.
std::size_t group_end(std::string_view s, std::size_t pos, char close);

// The inside of the balanced "{...}" at at (after blanks); nullopt, at
// unchanged, when no "{" is there. An unclosed group runs to the end.
std::optional<std::string_view> read_group(std::string_view s, std::size_t& at);

// The inside of "[...]" at at (after blanks), braces inside kept whole.
std::optional<std::string_view> read_optional(std::string_view s, std::size_t& at);

// An argument: a group's inside, or else the single token at at ("c", "\x").
std::string_view read_argument(std::string_view s, std::size_t& at);

// Moves at over the formula starting there ("$...$", "$$...$$", "\(...\)",
// "\[...\]") and returns true; false, at unchanged, when none starts there
// or it is never closed.
bool skip_math(std::string_view s, std::size_t& at);
