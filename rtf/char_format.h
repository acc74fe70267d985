// Character formatting of the extended mode, and the RTF that switches
// from one set of it to another.
#pragma once

#include <string>

#include "rtf/text_width.h"

struct CharFormat {
    bool bold = false;
    bool italic = false;
    bool small_caps = false;
    bool fixed = false;        // typewriter font
    bool underline = false;
    bool super = false;
    bool sub = false;
    int size = 24;             // half-points
    int color = 0;             // index in the colour table; 0: the reader's own (automatic)
    int background = 0;        // the text's background, likewise; 0: none
    bool boxed = false;        // a frame around the letters (\fbox)

    bool operator==(const CharFormat&) const = default;
};

// Appends the control words that turn from into to (nothing when equal);
// each ends with a blank, so the text after it may start with anything.
void write_char_format_change(std::string& out, const CharFormat& from, const CharFormat& to);
// The font text shows in after that change, shown before it.
ShownFont shown_after_change(const CharFormat& from, const CharFormat& to, ShownFont shown);

// The body size the document's class sets (\documentclass[11pt]), in
// half-points: every size above is one of a 12 pt body (24) and is written
// scaled to it, as the standard classes scale their sizes. 24 unless set.
extern int body_size_hp;
// A size of a 12 pt body, scaled to the body size (half-points, rounded).
int scaled_size(int half_points);
// Back to a 12 pt body (a new pass).
void reset_body_size();
