// The document's other files where it reads them: \input and \include (the
// path rules of safe_path.h, inside the document's folder), \subfile,
// \import, code shown from a file, \includeonly, and the files the document
// writes itself with filecontents (kept in memory, never written).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "extended/engine/command.h"
#include "input/encoding.h"

class Translator;

// The text of a file of the document (a path resolved inside its folder):
// at most max bytes, decoded from the document's encoding (or as UTF-8 when
// the file is valid UTF-8 beyond ASCII), line ends as '\n'. False when it
// cannot be opened.
bool read_document_text(const std::string& path, std::size_t max, std::string& text);

// Files the document writes itself (filecontents): kept for \input and
// its packages, never written to disk.
constexpr std::size_t kKeptFilesMax = 100;        // files kept per pass
constexpr std::size_t kKeptFileMax = 4u << 20;    // bytes of each
constexpr int kTextReadsMax = 1000;               // kept files and subfiles read per pass
// The begin of filecontents or filecontents* (after its \begin{...}): reads
// the options, the name and the text up to its \end.
void keep_file_contents(Translator& t, std::string_view env);
// Reads a kept file where the command stands: true when one of that name
// (as written, or with .tex) was kept.
bool input_kept_file(Translator& t, const std::string& name);

// \includeonly's list: true when \include may read the file.
bool include_wanted(const std::string& name);

// Reads the named file where the command stands (the path rules of \input),
// or warns on the console why not.
// enc: the file's encoding when it is known apart from the document's (a .bbl in UTF-8).
void input_file(Translator& t, const std::string& name, std::optional<Encoding> enc = std::nullopt);
// The \input names warned of are forgotten (a new file or run).
void reset_input_warnings();
// The file being read now ("" when none).
std::string current_file(Translator& t);
// A file of that name was kept from a filecontents environment.
bool has_kept_file(const std::string& name);
// Kept files, the count of texts read and \includeonly's list forgotten (a new pass).
void reset_input_files();

// Rows of Kind::handler.
void h_subfile(Translator& t, const Command& c);       // subfiles: the body of the file, its preamble left out
void h_import(Translator& t, const Command& c);        // import: \import{dir}{file}, \subimport ...
void h_includeonly(Translator& t, const Command& c);
void h_input_listing(Translator& t, const Command& c);   // \lstinputlisting, \inputminted, \verbatiminput ...
