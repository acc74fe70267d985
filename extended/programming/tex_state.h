// What TeX's everyday programming keeps while a document is read: the
// switches of \newif and of the boolean packages, the document's own
// counters, count registers, and the \global prefix waiting for its
// definition.
#pragma once

#include <string>
#include <string_view>

constexpr std::size_t kSwitchesMax = 10000;   // switches, toggles, counters and registers, each
constexpr long kNumberMax = 2147483647;       // TeX's largest number

// v kept within TeX's numbers (plus or minus kNumberMax).
long clamp_number(long v);

// \newif\iffoo, \newboolean{foo}, \newbool{foo}: a switch "foo", false.
// \newtoggle{foo} is kept apart (a toggle is no \if). False when full.
bool new_switch(std::string_view name, bool toggle = false);
// Sets a switch, making it when it is new (TeX's \footrue needs \newif;
// a switch set before it is declared is still remembered).
void set_switch(std::string_view name, bool value, bool toggle = false);
// The switch's value; known says whether it was declared or set.
bool switch_value(std::string_view name, bool& known, bool toggle = false);

// The document's counters (\newcounter), beside the ones the structure
// keeps (headings, figures: see counters.h). False when full.
bool new_counter(std::string_view name);
void set_counter(std::string_view name, long value);
void add_to_counter(std::string_view name, long delta);
// The value of a counter of the document, or of a heading counter
// (its own number: 2 for section 1.2); known false and 0 for no counter.
long counter_value(std::string_view name, bool& known);
// True for a counter made by \newcounter.
bool is_document_counter(std::string_view name);

// \newcount\foo registers, set by \foo=5 or \advance\foo by 2.
bool new_register(std::string_view name);
bool is_register(std::string_view name);
void set_register(std::string_view name, long value);
long register_value(std::string_view name);

// The packages and the class the document loads, by name (installed ones
// too: \@ifpackageloaded asks for them).
void note_loaded(std::string_view name, bool is_class);
bool was_loaded(std::string_view name, bool is_class);

// The page style the preamble sets (\pagestyle): the class's ("headings" for
// book, else "plain") unless it says otherwise.
extern std::string page_style_S;

// \global before a definition: the next one is global. Taking the flag clears it.
void set_global_next();
bool take_global_next();

// Everything above forgotten (a new pass or file).
void reset_tex_state();
