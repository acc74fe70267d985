// Labels of the extended mode: pass 1 records what each \label names, pass 2
// looks the references up.
#pragma once

#include <string>
#include <string_view>

constexpr std::size_t kLabelsMax = 100000;    // labels a document may record
constexpr std::size_t kLabelKeyMax = 256;     // characters of a key

struct LabelEntry {
    std::string number;   // the number text ("1.2", "A", "3")
    std::string kind;     // "section", "figure", "table", "equation", "item", ...
    int page = 1;         // the page pass 1 estimated for the label (the reader lays out the true one)
    std::string title;    // the LaTeX of the heading's or caption's title it names (nameref's); may be empty
};

extern int xrefs_int;     // references met in this pass

constexpr std::size_t kLabelTitleMax = 512;           // characters of a title kept for \nameref
constexpr std::size_t kLabelTitlesBytes = 1 << 20;    // of all titles kept: past it \nameref shows the number

// Records key as naming number (the first record of a key wins); title is
// what \nameref shows, cut at kLabelTitleMax (and kept while the titles
// hold less than kLabelTitlesBytes).
void record_label(std::string_view key, std::string_view number, std::string_view kind,
                  std::string_view title = {});
// What key names: in pass 2 from everything pass 1 recorded, in pass 1 from
// what is recorded so far. nullptr when unknown.
const LabelEntry* find_label(std::string_view key);
// The text a reference to key writes: the number, or "??" (with one warning
// on the console per key, in the last pass only).
std::string reference_text(std::string_view key, bool last_pass);
// A reference that leads to the label's place (\pageref; with hyperref every
// reference): pass 1 notes the key, so that pass 2 marks the place with a bookmark.
void note_reference_target(std::string_view key);
// In pass 2: a reference leads to the label key.
bool is_reference_target(std::string_view key);
// Asks for a second pass (a table of contents written from pass 1's outline).
void need_second_pass();
// True when pass 1 recorded labels, met references or asked for a second pass.
bool labels_need_second_pass();
// Ends pass 1: what it recorded becomes what pass 2 looks up.
void labels_next_pass();
// Everything forgotten (a new file).
void reset_labels();
