// Colour as xcolor sets it: the base colours, \definecolor (rgb, RGB,
// HTML, gray, cmyk), \colorlet and mixes ("red!50!black"), written as the
// RTF colour table and \cf indexes. The table stands before the text, so a
// colour first met in the body of pass 1 makes pass 2 write it.
#pragma once

#include <string>
#include <string_view>

constexpr std::size_t kColorsMax = 1000;   // colours named or mixed per document

// The RGB of a colour expression ("red", "red!50", "blue!30!black", a
// defined name); false when a name in it is unknown.
bool color_rgb(std::string_view expr, int& r, int& g, int& b);
// \definecolor{name}{model}{spec}; \colorlet{name}{expr}.
void define_color(std::string_view name, std::string_view model, std::string_view spec);
void let_color(std::string_view name, std::string_view expr);

// The colour table's index of an expression (1-based; 0 for none or unknown).
// A colour the table written at this pass's start lacks is remembered for
// the next pass, which then must run.
int color_index(std::string_view expr);
// The same for a colour given by value when model is not empty
// (\cellcolor[rgb]{1,0,0}), else by expression.
int color_index_of(std::string_view model, std::string_view spec);

// The table ("{\colortbl;...}"): every colour used in an earlier pass, then
// those known now. Written once, at the document's start; "" when none.
std::string color_table_rtf();
bool colors_need_second_pass();

// A new pass: the colours used so far stay for its table.
void colors_next_pass();
// Everything forgotten (a new file).
void reset_colors();
