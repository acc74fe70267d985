// makeidx's index: \index{key@shown!subkey|format} entries gathered in the
// first pass with the pages they stand on, and \printindex writing them in
// the second, sorted, each page a reference to the entry's place.
#pragma once

#include <cstddef>

#include "extended/engine/command.h"

class Translator;

constexpr std::size_t kIndexEntriesMax = 100000;   // \index entries a document may gather
constexpr int kIndexLevels = 3;                    // entry, subentry, subsubentry
constexpr std::size_t kIndexEntryMax = 512;        // characters of one entry's text kept
constexpr std::size_t kIndexBytesMax = 1 << 20;    // of all entries' texts: past it the rest are not gathered

void h_index(Translator& t, const Command& c);        // \index
void h_printindex(Translator& t, const Command& c);   // \printindex

// A new pass: the entries are met again from the first.
void index_pass_start();
// Everything forgotten (a new document).
void reset_index();
