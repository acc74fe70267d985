// Finding a picture file as LaTeX does, inside the document's folder only.
#pragma once

#include <string>
#include <string_view>

#include "extended/pictures/picture_rtf.h"
#include "input/safe_path.h"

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
