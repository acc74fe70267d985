// List paragraphs: the list table that follows the preamble, and the start
// of every list item's paragraph. Readers number the items themselves from
// the table (LibreOffice reads them as text:list-item, AbiWord as its lists).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rtf/counter_style.h"
#include "rtf/text_width.h"

constexpr int kListLevels = 9;          // levels of one list in the table (RTF's nine)
constexpr int kListStep = 567;          // indent added by each level, twips (1 cm)
constexpr int kListHang = 397;          // room the label hangs into, twips (0.7 cm)

// How one level labels its items.
struct ListLevelStyle {
    enum class Form { bullet, number, none } form = Form::none;
    std::uint32_t bullet = 0;           // the bullet's code point (form bullet)
    CounterStyle counter = CounterStyle::arabic;  // the number's style (form number)
    std::string before;                 // text before the number: "[", "(", "Uppg. "; printable ASCII
    std::string after;                  // text after it: ".", ")", "]"
    int start = 1;                      // the number of the first item
    bool operator==(const ListLevelStyle&) const = default;
};

// One list of the table: the style of each nesting depth, as an index into
// the table's styles (a document's lists share a few styles between them).
struct ListSpec {
    std::array<std::uint16_t, kListLevels> levels{};
    int used = 1;                       // levels written to the table: 0 .. used-1
};

// Appends the list table and its override table for lists[0..n) as lists 1..n
// ("\lsN" names list N), their levels' styles taken from styles (an index
// past its end is the default style); nothing when there are no lists.
// Written once, after the preamble and before the first paragraph. spill,
// when given, is handed out whenever it has grown large, to take what it
// holds (a document's thousands of lists are never held whole).
void write_list_table(std::string& out, const std::vector<ListSpec>& lists,
                      const std::vector<ListLevelStyle>& styles,
                      const std::function<void(std::string&)>& spill = {});

// Appends the start of an item's paragraph in list ls (1-based; 0 none) at
// depth (0-based): paragraph reset, list and level, hanging indent, then
// format_rtf (the caller's spacing and font, ending in a blank or a control
// word's end), then the label that readers without list tables show
// ("\listtext", label_rtf, a tab); label "" writes no \listtext, for items
// that carry their own label in their text. The caller writes the item's
// text and "\par".
// A paragraph whose first line starts at the margin and whose others are
// indented by kListHang (an author-year bibliography's entry), then format_rtf.
void write_hanging_paragraph_start(std::string& out, std::string_view format_rtf);
void write_list_item_start(std::string& out, int ls, int depth, std::string_view label_rtf,
                           std::string_view format_rtf = " ");

// The left indent of an item's text at depth, twips: a further paragraph of
// the item starts there.
int list_left_indent(int depth);

// Appends an item's own label (\item[label], a description's term): the
// label, bold when asked, then a tab (or a blank when the label is long,
// as a description's term is).
void write_own_label(std::string& out, std::string_view label_rtf, bool bold, bool tab);

// The label a level gives its number'th item, as RTF ("3.", "c)", "\'95"),
// and what it shows in the body's font.
std::string list_label_rtf(const ListLevelStyle& style, int number);
TextWidth list_label_width(const ListLevelStyle& style, int number);
