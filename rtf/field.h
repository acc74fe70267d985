// Fields: links that readers follow, bookmarks they lead to, and fields a
// reader may refresh (a table of contents).
#pragma once

#include <string>
#include <string_view>

// Appends a link to url that shows text_rtf: a HYPERLINK field (LibreOffice
// reads it as text:a). The address is written as ASCII: bytes outside the
// safe set are percent-encoded.
void write_hyperlink(std::string& out, std::string_view url, std::string_view text_rtf);

// Appends a link to the bookmark name in this document that shows text_rtf.
void write_internal_link(std::string& out, std::string_view name, std::string_view text_rtf);

// Appends text_rtf marked as the bookmark name.
void write_bookmark(std::string& out, std::string_view name, std::string_view text_rtf);

// Appends a field with the instruction (as RTF, backslashes doubled by the
// caller) and its current result: whole paragraphs or inline RTF.
void write_field(std::string& out, std::string_view instruction, std::string_view result_rtf);

// The address as a reader shows it: RTF's special characters escaped, UTF-8
// as RTF escapes.
std::string url_text_rtf(std::string_view url);

// A bookmark name readers accept for a LaTeX key: letters, digits and '_',
// other characters as '_', at most 40 of them, starting with a letter.
std::string bookmark_name(std::string_view key);
