// Braced-argument extraction and token splitting.
#pragma once

#include <string_view>

#include "runtime/fixed_str.h"

constexpr int TMAX = 10;              // capacity of the token store

extern FixedStr tmp_S[TMAX + 1];      // token store: entries 1..count of the latest tokenix

// Where a brace group was found: text is the group's content (a view into
// the source), pos the index of its closing brace (unchanged when none).
struct ArgSpan {
    std::string_view text;
    int pos;
    int star;
};
// The brace group at or after position, as argument() finds it, without copying.
ArgSpan argument_span(std::string_view src, int position);

// Takes the first brace group at or after position: dst = its text (nested
// braces kept), position = index of its closing brace, star = 1 when a "*"
// stood before the "{". With no "{", dst is empty and position unchanged.
// An unclosed group yields its text less the source's last character.
void argument(std::string_view src, FixedStr& dst, int& position, int& star);

// Splits text at the first characters of sep1 and sep2 (outside quotes and
// parentheses) into tmp_S[1..count]; stops the run at an eleventh token.
void tokenix(std::string_view text, int& count, const char* sep1, const char* sep2);

// Empties the token store (a new run).
void reset_tokens();
