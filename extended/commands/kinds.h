// The functions of the command kinds: what a row of the table that is not
// Kind::handler does, and the text characters with TeX's ligatures.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "extended/engine/command.h"
#include "extended/engine/translator.h"

void do_style(Translator& t, const Command& c);
void do_declaration(Translator& t, const Command& c);
void do_size(Translator& t, const Command& c);
void do_symbol(Translator& t, const Command& c);
void do_accent(Translator& t, const Command& c);
void do_invisible(Translator& t, const Command& c);
void do_page_break(Translator& t, const Command& c);
void do_line_break(Translator& t, const Command& c);
void do_heading(Translator& t, const Command& c);
void do_dimension(Translator& t, const Command& c);
// \parindent or \parskip (reg, without the backslash) set to a length's
// text in the innermost group: the first-line indent and the space after
// its paragraphs, up to kParLengthMax twips.
constexpr int kParLengthMax = 5670;   // 10 cm
void set_paragraph_length(Translator& t, std::string_view reg, std::string_view value);
// The space \vfill or \vspace{\fill} leaves: LaTeX's room left on the page
// is unknown here, so a fixed 2 cm.
constexpr int kFillTwips = 1134;
// Glue at its natural length ("6pt plus 2pt minus 1pt": "6pt").
std::string_view natural_length(std::string_view glue);
// \fill or \stretch{..}: a length that stretches to what room there is.
bool fill_length(std::string_view length);
// A vertical length in twips, \fill as kFillTwips.
std::optional<int> vertical_twips(std::string_view length);
// Runs the row's kind.
void run_command(Translator& t, const Command& c);
// A text character: quotes, dashes and ligatures of the text font.
void text_char(Translator& t, const std::string& ch);
