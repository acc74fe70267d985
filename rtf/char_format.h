// Character formatting of the extended mode, and the RTF that switches
// from one set of it to another.
#pragma once

#include <string>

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

    bool operator==(const CharFormat&) const = default;
};

// Appends the control words that turn from into to (nothing when equal);
// each ends with a blank, so the text after it may start with anything.
void write_char_format_change(std::string& out, const CharFormat& from, const CharFormat& to);
