// Names of further files that a document asks for (\input, \include,
// pictures): they are read only from inside the main document's folder.
#pragma once

#include <string>
#include <string_view>

enum class PathVerdict {
    ok,        // path names an existing file inside the folder
    missing,   // the name is acceptable but no such file exists
    outside,   // absolute, climbs out with "..", or resolves outside the folder (links followed)
};

// Resolves name, as written in the document, against dir (the main document's
// folder; "" or "." for the working directory). On ok, path is the resolved
// file to open.
PathVerdict resolve_inside(std::string_view dir, std::string_view name, std::string& path);

// The folder part of a file name: "a/b/c.tex" -> "a/b", "c.tex" -> ".".
std::string folder_of(std::string_view file);
// The folder of the running program's own file, where its data and helper
// programs are found from; "" when it cannot be found.
std::string own_program_folder();
