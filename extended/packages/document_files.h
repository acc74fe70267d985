// The document's own class and packages: a .cls or .sty in the document's
// folder tree (the path rules of \input) is read where \documentclass,
// \LoadClass, \usepackage or \RequirePackage names it, once per pass, with
// the options given to it; its \DeclareOption code runs at \ProcessOptions.
// Installed packages are never read: only what the author wrote is.
#pragma once

#include <string>
#include <string_view>

#include "extended/engine/command.h"
#include "extended/engine/translator.h"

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
// True when \providecommand of name defines nothing: the translator writes
// it itself (a fixed name such as \contentsname may still be given).
bool provides_nothing(Translator& t, std::string_view name);

// The class as LaTeX numbers it: report, book and their like have chapters.
void set_document_class(std::string_view cls);

// Rows of Kind::handler.
void h_declare_option(Translator& t, const Command& c);
void h_process_options(Translator& t, const Command& c);   // \ProcessOptions, \ExecuteOptions
void h_load_class(Translator& t, const Command& c);
void h_at_begin_document(Translator& t, const Command& c);

// Nothing read, declared or given any more (a new pass).
void reset_own_files();
