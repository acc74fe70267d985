// The size a picture is shown at, from the \includegraphics options.
#pragma once

#include <optional>
#include <string_view>

#include "extended/programs/pdf_picture.h"
#include "extended/units/length_twips.h"
#include "input/image_header.h"

struct PictureOptions {
    std::optional<int> width;     // twips, positive
    std::optional<int> height;    // twips, positive (height= or totalheight=)
    std::optional<double> scale;  // positive
    bool keepaspectratio = false;
    double box_scale = 1;         // a \scalebox around: the shown size times it (not from the options)
    int page = 1;                 // page= of a PDF, from 1
    // The part of a PDF page kept: trim={l b r t} or viewport={llx lly urx
    // ury} (big points, or lengths with units); none when not four values
    // (viewport: the box must have room).
    PdfCrop crop;
};

// "width=0.5\textwidth, keepaspectratio" -> its options; keys not about the
// size, the page or its part and values that are no length are ignored. \linewidth is line_width.
PictureOptions parse_picture_options(std::string_view options, int line_width = 0);

struct PictureGoal {
    int width;   // twips
    int height;  // twips
};

// The shown size: the natural size (pixels at the file's resolution, else
// 72 per inch, no wider than the text) changed by the options as graphicx
// does; a picture larger than 22 inches is shrunk to fit, each side at least 1 twip.
PictureGoal picture_goal(const ImageInfo& info, const PictureOptions& options);
