// List environments and their items as list paragraphs of the list plan.
#pragma once

#include <string>
#include <string_view>

#include "extended/engine/command.h"
#include "extended/engine/list_plan.h"

class Translator;

// An unnumbered heading of a generated part ("Literatura", "Contents"):
// at the top outline level, as large as the class's top headings.
void write_generated_heading_x(Translator& t, std::string_view command, const char* text);
// The same heading with a text of the document's own (LaTeX source).
void write_own_heading_x(Translator& t, const std::string& latex);
// \setcounter of enumi .. enumiv: the enumerate counts on from the value.
void set_list_counter_x(const std::string& name, const std::string& value);
// A list environment begins: the option is its optional argument.
void begin_list_x(Translator& t, std::string_view name, ListKind kind);
void h_list_item(Translator& t, const Command& c);        // \item, \bibitem
