// Footnotes that readers number and place at the foot of the page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Appends a footnote: the reader's number where it stands ("\chftn") and its
// paragraphs (inline RTF each, no paragraph marks) in the note, smaller type.
void write_footnote(std::string& out, const std::vector<std::string>& paragraphs_rtf);

// Appends a footnote whose mark is given (mark_rtf, "3" or "*") instead of
// the reader's number: \footnotetext with no \footnotemark to pair with.
void write_marked_footnote(std::string& out, std::string_view mark_rtf,
                           const std::vector<std::string>& paragraphs_rtf);

// Appends a footnote mark alone, as a superscript (\footnotemark whose text
// never comes).
void write_footnote_mark(std::string& out, std::string_view mark_rtf);
