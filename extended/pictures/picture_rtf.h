// Pictures: PNG and JPEG files embedded in the RTF, a placeholder otherwise.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "extended/pictures/picture_lookup.h"
#include "extended/pictures/picture_size.h"

// Writes the picture of \includegraphics[options]{name} (options without the
// brackets, name as written) through out, in pieces of at most a few hundred
// bytes, so that a large file is never held whole: a checked PNG or JPEG from
// inside the document's folder as "{\pict...}", anything else as a visible
// framed placeholder paragraph naming the file, with one warning to ctx.warn.
// begin, when given, is called once before the first piece: true for the
// picture itself, false for a placeholder. Returns the same; shown, when
// given, gets the picture's size as it shows.
bool write_picture(std::string_view options, std::string_view name, const PictureContext& ctx,
                   const std::function<void(std::string_view)>& out, const std::function<void(bool)>& begin = {},
                   PictureGoal* shown = nullptr);

// The framed paragraph "[picture: name]" that stands for a picture not
// embedded, and its warning (to warn, when not nullptr) saying why.
void write_placeholder(std::string_view name, const char* reason, std::FILE* warn,
                       const std::function<void(std::string_view)>& out);
