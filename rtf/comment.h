// Comments: text beside the text, which readers show in the margin (LaTeX's
// margin notes and to-do notes).
#pragma once

#include <string>
#include <string_view>

// A comment anchored where the text stands: author (printable ASCII, also
// its initials) and the comment's text as inline RTF, in the base font at
// 10 pt.
void write_comment(std::string& out, std::string_view author, std::string_view text_rtf, std::string_view lang);
