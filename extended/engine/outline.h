// The document's outline as pass 1 writes it: its headings and captions
// with their numbers and plain titles, for a table of contents and lists of
// figures and tables written in pass 2.
#pragma once

#include <string>
#include <vector>

constexpr std::size_t kOutlineMax = 20000;   // entries kept per pass

struct OutlineEntry {
    int level;            // heading: extended/structure/counters.h Level; caption: -1 figure, -2 table
    std::string number;   // "2.1"; empty when unnumbered
    std::string title;    // the title as plain text (UTF-8)
};

// Records a heading or a caption of this pass.
void record_outline(int level, const std::string& number, const std::string& title);
// What the previous pass recorded (empty in pass 1).
const std::vector<OutlineEntry>& previous_outline();
// Ends a pass: what it recorded becomes previous_outline().
void outline_next_pass();
// Everything forgotten (a new file).
void reset_outline();
