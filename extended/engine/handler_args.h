// What the structure handlers share: reading arguments as source text, and
// the short texts they write (a footnote of a short source, a list item's
// paragraph format).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "extended/engine/translator.h"

// The text without blanks, tabs and line ends at either end.
std::string trimmed(std::string_view s);
// A line spacing factor ("1.5", " 2 ") as RTF's multiple of the single line
// (240ths: 360 for 1.5); 0 (single) for 1, anything unreadable or out of 0.5..5.
int stretch_spacing(std::string_view factor);
// The next argument's source: "{...}" as its text, or the next token.
std::string argument(Translator& t, std::size_t max = kArgMax);
// The names of a comma list, blanks trimmed, empty ones left out.
std::vector<std::string> comma_list(std::string_view s);

// key=value options as packages take them: items split at the commas
// outside braces, key and value trimmed, one pair of braces around a value
// dropped (its blanks kept). An item without "=" is bare, its value "".
struct KeyValue {
    std::string key;
    std::string value;
    bool bare;
};
std::vector<KeyValue> key_values(std::string_view options);
// The value of the first item named key ("true" for a bare one); "" when none.
std::string option_value(std::string_view options, std::string_view key);

// A macro name as \newcommand and \def take it: "\name" or "{\name}"
// gives "name"; "" for anything else.
std::string macro_name(std::string arg);
// An optional "[...]" argument: true, with its text, when one is next.
bool optional(Translator& t, std::string& text);
// Takes a "*" that follows the command; true when there was one.
bool take_star(Translator& t);
// The width of a line where t stands (\linewidth): a minipage's or the column's, twips.
int line_width_twips(const Translator& t);
// Drops beamer's overlay specification ("<2->", "<+->") where one follows.
void skip_overlay_spec(Translator& t);
// The babel name of the document's language, for the reference words.
std::string_view language_name();
// The source with the commands that must not be repeated where a title is
// written again (\label, \footnote, \index, \thanks and their arguments) taken out.
std::string without_notes(std::string_view src);
// The next argument's source, left in the input: "{...}" is read and put back.
std::string peek_argument(Translator& t);
// A caption's paragraph of its own, centred: a group whose end (the
// argument's "}", or close_group) ends the paragraph.
void open_caption_paragraph(Translator& t);
// The group of an environment name opened here: the format around it, no
// closing brace, nothing done at its end, no tab stops or short argument.
Group environment_group(const Translator& t, std::string_view name);
// The controls, then the base font: what list items and title lines start with.
std::string paragraph_format(Translator& t, std::string_view controls);
// An address argument as typed: "%" and "#" are characters of it, not a
// comment or a parameter. Braces nest; a line end or the bound ends it.
std::string raw_address(Translator& t);
// LaTeX's \url and \href addresses: "\#", "\%", "\_", "\&", "\~" stand for the character.
std::string unescaped_url(std::string_view src);
// A footnote whose text is a short LaTeX source (\thanks, a paired \footnotetext).
InlineRtf footnote_rtf(Translator& t, std::string_view src);

// Drops the "[...]" arguments that follow.
void drop_optionals(Translator& t);
// Takes the "{" of a command's argument, or else puts its single token back
// with a "}" after it: either way a "}" then ends the argument.
void enter_argument(Translator& t);
// Opens g for the command's argument: "{" taken, or the single token after it.
void open_argument_group(Translator& t, Group g);
