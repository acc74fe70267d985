// The document's own class and packages: a .cls or .sty in the document's
// folder tree (the path rules of \input) is read where \documentclass,
// \LoadClass, \usepackage or \RequirePackage names it, once per pass, with
// the options given to it; its \DeclareOption code runs at \ProcessOptions.
// Installed packages are never read: only what the author wrote is.
#pragma once

#include <string>
#include <string_view>

#include "extended/command.h"
#include "extended/translator.h"

constexpr std::size_t kOwnFilesMax = 100;      // own classes and packages read per pass
constexpr std::size_t kOptionsKept = 1000;     // declared options kept per pass

// Reads name + ext ("thesis", ".cls") when the document's folder holds it,
// with the comma list of options it was given. False when there is none.
bool read_own_file(Translator& t, const std::string& name, std::string_view ext, const std::string& options);

// True when a definition of name, made now, would replace a command this
// translator handles itself with a class's or package's TeX internals (its
// \renewcommand\section{\@startsection...}): such a definition is left out.
// The fixed names (\figurename) are the document's to set.
bool keeps_builtin(Translator& t, std::string_view name);

// The class as LaTeX numbers it: report, book and their like have chapters.
void set_document_class(std::string_view cls);

// The text of a file of the document (a path resolved inside its folder):
// at most max bytes, decoded from the document's encoding, line ends as
// '\n'. False when it cannot be opened.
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

// Rows of Kind::handler.
void h_subfile(Translator& t, const Command& c);       // subfiles: the body of the file, its preamble left out
void h_import(Translator& t, const Command& c);        // import: \import{dir}{file}, \subimport ...
void h_includeonly(Translator& t, const Command& c);
void h_input_listing(Translator& t, const Command& c);   // \lstinputlisting, \inputminted, \verbatiminput ...
void h_declare_option(Translator& t, const Command& c);
void h_process_options(Translator& t, const Command& c);   // \ProcessOptions, \ExecuteOptions
void h_load_class(Translator& t, const Command& c);
void h_at_begin_document(Translator& t, const Command& c);

// Nothing read, declared or given any more (a new pass).
void reset_own_files();

// Reads the named file where the command stands (the path rules of \input),
// or warns on the console why not.
void input_file(Translator& t, const std::string& name);
// The \input names warned of are forgotten (a new file or run).
void reset_input_warnings();
