// Text operations of BibTeX's style language, as the standard styles use
// them on the fields of a .bib entry: names in a template, case changes that
// spare what braces protect, the purified text of sort keys and labels.
// A "special character" is a brace group at the top level that begins with
// a command ({\'e}, {\TeX}): it counts as one letter and keeps its command.
#pragma once

#include <string>
#include <string_view>

#include "input/bib_file.h"

// One name in a template such as "{ff~}{vv~}{ll}{, jj}": ff/vv/ll/jj the
// parts in full, f/v/l/j their initials; the text before a part's letters
// and after them is written only when the part is there; "{}" after the
// letters joins the part's words with nothing. Between two words of a part
// a tie or a space, and a tie at a part's end a space when the part is long,
// as BibTeX decides them.
std::string format_bib_name(const BibName& name, std::string_view templ);

// The letters the text shows, special characters counted once.
std::size_t bib_text_length(std::string_view s);
// The first n of them, braces closed.
std::string bib_text_prefix(std::string_view s, std::size_t n);
// The case changed as change.case$ does it: 'l' lower, 'u' upper, 't' lower
// but the first letter and the letter after a colon and a blank; what
// braces protect stays.
std::string bib_change_case(std::string_view s, char how);
// Letters, digits and blanks only ('-' and '~' as blanks), special
// characters as their letters: the text of sort keys and labels.
std::string bib_purify(std::string_view s);
// A period after the text unless it ends with one, "?" or "!" (closing
// braces looked through).
std::string bib_add_period(std::string s);
