// What the formula writer asks of the text translator around it: the text
// inside formulas, the numbers of display rows and their labels.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "rtf/text.h"

struct MathHooks {
    // Text-mode LaTeX (the argument of \text, \mbox, \textrm ... inside a
    // formula) translated to RTF by the text writer, which says whether it
    // stayed within the line; when empty, or when the text left its line (a
    // display, a list or a note in it), the argument is written plain. The
    // piece is measured in the font given, the one of its place.
    std::function<InlineRtf(std::string_view, const ShownFont&)> text;
    // The number text of the next numbered display row ("2.3"); called once
    // for every row that gets a number.
    std::function<std::string()> next_number;
    // A \label{key} met in a formula; number is the number text of its row
    // ("" when the row has none).
    std::function<void(std::string_view key, std::string_view number)> label;
    // Whether the formula's equation is wanted beside its text (not in a
    // pass whose output nobody reads).
    bool equations = true;
    // The font of the place an inline formula goes into, and whether what
    // it shows is measured (it goes into a table cell).
    ShownFont font;
    bool measure = false;
};
