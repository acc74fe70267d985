// Which list of the list table each LaTeX list environment and item belongs
// to. Pass 1 plans (a nested list joins its parent's list where the level is
// free, so readers nest it inside the parent's item; a fresh list where the
// numbering must start again); pass 2 replays the same choices, so that the
// table written after the preamble matches the paragraphs.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "rtf/list.h"

enum class ListKind { itemize, enumerate, description, bibliography };

constexpr std::size_t kListsMax = 20000;   // lists of the table; later environments share the last

// What an item's paragraph needs.
struct ListItem {
    int ls = 0;              // its list (1-based; 0: the table has none)
    int depth = 0;           // nesting depth, 0 outermost
    std::string label_rtf;   // the label for write_list_item_start; "" with an own label
    TextWidth label_width;   // ... what it shows in the body's font
    std::string ref;         // what a \ref to a \label in the item gives ("2", "1a"); "" unnumbered
};

// One open list environment.
struct OpenList {
    ListKind kind;
    int depth;               // its nesting depth among all lists
    int kind_depth;          // its depth among open lists of its kind
    int ls;                  // its list (1-based)
    int count;               // the counter: the number of the last item
    ListLevelStyle style;    // how it labels its items
    int items = 0;           // items met so far
};

extern std::vector<ListSpec> list_specs;                    // the lists of the table, planned in pass 1
extern std::vector<ListLevelStyle> list_styles;             // the styles their levels name; 0 the default
constexpr std::size_t kListStylesMax = 2000;                // styles of the table; later ones take the default
extern std::vector<std::array<bool, kListLevels>> list_level_set;   // levels of each list given a style
extern std::vector<std::array<bool, kListLevels>> list_level_busy;  // levels holding items since the level above had one
extern std::vector<int> list_choice;                        // the list each \begin took in pass 1
extern std::size_t list_choice_at;                          // the next \begin's entry in list_choice
extern int list_replaying_fl_int;                           // 1 in pass 2: choices are replayed
extern std::vector<OpenList> list_open_rows;                // the open list environments, innermost last
// The number of the last item of the last enumerate closed at each depth
// among enumerates (enumitem's resume goes on from it).
extern std::array<int, kListLevels> enumerate_last_count;

// Forgets every plan: called before pass 1.
void reset_list_plan();
// Starts pass 2: the open lists are dropped and the plan is replayed.
void rewind_list_plan();

// A list environment begins / ends. option is the environment's optional
// argument as written ("(a)", "label=\\roman*.", "" when none): an enumerate
// takes its labels from it (the enumerate and enumitem packages' forms).
void list_begin(ListKind kind, std::string_view option = {});
void list_end();
// The next \item of the innermost list; own_label for \item[...] and for
// every item of a description (they write their label in their text). Outside
// any list the item is placed as in a top-level itemize.
ListItem list_item(bool own_label);
// Open list environments; 0 outside any.
int list_depth();
// The style of a level of the table: list 0-based, depth 0-based; the
// default style outside the table.
const ListLevelStyle& list_style(int list, int depth);
// \setcounter{enumi..enumiv}{value} inside enumerates: the enumerate at
// kind_depth counts on from value; before its first item its list starts
// at value + 1. Outside any such enumerate nothing changes.
void list_set_count(int kind_depth, int value);
// enumitem's resume, resume* and start= among a new enumerate's options: it
// goes on from the last one at its depth, or starts at the given number.
void list_take_start_options(std::string_view option);
// True when a list's option is enumitem's keys (label=..., noitemsep,
// resume ...), not a label of the enumerate package ("(a)", "i.").
bool is_enumitem_option(std::string_view option);
// The innermost list takes style for its items from now on (a \labelenumi
// the document defined); before its first item its level in the table too.
void list_restyle(const ListLevelStyle& style);

// The style a list of kind gives its items at kind_depth (0-based).
ListLevelStyle list_level_style(ListKind kind, int kind_depth);

// An enumerate's labels from its optional argument: enumerate's "(a)", "A.",
// "Uppg. i)" (the first of 1 A a I i outside braces is the number) or
// enumitem's "label=\\alph*)"; fallback when the argument names no number.
ListLevelStyle enumerate_style_from_option(std::string_view option, const ListLevelStyle& fallback);

// An itemize's bullet from enumitem's "label=..." option: a character of
// its own ("--", "*", "\u2192"'s UTF-8) or one of the signs LaTeX authors set
// there ("$\bullet$", "\textbullet", "$\circ$", "$\star$", "$\triangleright$",
// "$\rightarrow$" ..., font and size commands before it passed over);
// fallback for anything else.
ListLevelStyle itemize_style_from_option(std::string_view option, const ListLevelStyle& fallback);

// An enumerate's labels from a \labelenumi-like body: "(\\arabic{enumi})",
// "\\roman{enumii}."; fallback when it names no counter.
ListLevelStyle enumerate_style_from_label(std::string_view body, const ListLevelStyle& fallback);
