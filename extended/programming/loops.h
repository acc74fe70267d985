// pgffor's \foreach in the text: the body once per item of the list, each
// time in a group of its own with the loop's variables defined as the item.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "extended/engine/command.h"

class Translator;

constexpr std::size_t kLoopItemsMax = 10000;   // items of one list, "..." ranges written out

// The items of a \foreach list: split at the commas outside braces, each
// trimmed and without one pair of braces around it; "1,...,5", "1,3,...,9"
// and "a,...,e" written out (at most kLoopItemsMax items).
std::vector<std::string> loop_items(std::string_view list);

void h_foreach(Translator& t, const Command& c);   // \foreach \x in {list} {body}, \foreach \x/\y in ...
