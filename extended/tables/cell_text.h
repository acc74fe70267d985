// The text of one table cell as inline RTF.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "rtf/text.h"

// A colour given as [model]{spec} (\cellcolor's, \rowcolor's): model may be empty.
struct ShadeSpec {
    std::string model, spec;
    bool given() const { return !spec.empty(); }
};

// xcolor's \rowcolors{start}{odd}{even}: from row start on (counted from 1),
// odd rows in one colour, even rows in the other; none when start is 0.
struct RowColors {
    int start = 0;
    ShadeSpec odd, even;
};

// What the table writer asks of the text translator around it.
struct CellHooks {
    // A cell's LaTeX translated to inline RTF by the text writer, which
    // says whether it stayed within the line; text that left it (a block
    // put into the cell) is written as its characters.
    std::function<InlineRtf(std::string_view)> text;
    // A longtable's \caption as inline RTF, its number in front unless
    // starred; latex is the caption's text with what follows it in its row
    // (a \label). Without it the caption row holds the text alone.
    std::function<InlineRtf(std::string_view latex, bool numbered)> caption;
    // A warning about the table (may be empty: no warnings).
    std::function<void(const std::string&)> warn;
    // The colour table's index of a cell's background (\cellcolor[model]{spec},
    // \rowcolor, \columncolor); 0 for none. Without it cells are not shaded.
    std::function<int(std::string_view model, std::string_view spec)> shade;
    // \rowcolors in effect where the table stands.
    RowColors alternate;
    // Whether the table is wanted: without it (a pass whose output nobody
    // reads) the cells are translated, in order, for what they number and
    // label, and nothing is laid out or written.
    bool layout = true;
    // Without layout: whether a cell's LaTeX can be left untranslated (it
    // numbers, labels and defines nothing). May be empty: every cell counts.
    std::function<bool(std::string_view)> inert = nullptr;
};

// Takes the first \cellcolor[model]{spec} out of a cell's LaTeX (outside
// groups): its colour, or none.
ShadeSpec take_cell_color(std::string& latex);


// latex translated through hooks.text, with the line breaks a cell can hold
// written as "\line": "\\" inside \makecell, \shortstack, \parbox, \multirow
// or a group, \newline, and the rows of a nested tabular (its cells joined by
// blanks); with what it shows.
InlineRtf cell_rtf(std::string_view latex, const CellHooks& hooks);

// A piece the text writer made for a cell: itself where it stayed within the
// line, else the characters of latex, its source.
InlineRtf cell_piece_rtf(const InlineRtf& piece, std::string_view latex);
