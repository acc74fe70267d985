// Finding a picture file as LaTeX does, inside the document's folder only.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "extended/units/length_twips.h"
#include "input/safe_path.h"

// Where the pictures of a document are looked up.
struct PictureContext {
    std::string doc_dir;                    // the main document's folder
    std::vector<std::string> graphicspath;  // folders from \graphicspath, as written
    std::FILE* warn = stderr;               // where a placeholder's warning goes; nullptr: nowhere
    int line_width = 0;       // twips of \linewidth where the picture stands (0: the column width)
    bool drawing_programs = true;           // PDF and EPS drawn by pdftoppm and gs where they are installed
    std::string made_path;                  // a picture the run made (TeX's drawing): this file, not looked up
    double box_scale = 1;                   // \scalebox around the picture
};

struct PictureFile {
    PathVerdict verdict;  // ok: path is the file; outside: some candidate was refused
    std::string path;
};

// Tries, in the document's folder and then in each \graphicspath folder, the
// name as given and the name with .png, .jpg and .jpeg added; a name ending in
// .pdf, .eps, .ps or .svg tries its PNG and JPEG siblings before itself. Names
// without an extension last try .pdf and .eps, so that the warning can say
// what was found.
PictureFile find_picture(std::string_view name, const PictureContext& ctx);

// The lookups of this file's conversion, kept so that a picture named again
// (or missing again) costs one search; at most kPictureLookupsKept of them.
constexpr std::size_t kPictureLookupsKept = 4096;
// Forgets them (a new file or run).
void reset_picture_lookups();
