/*
 * Turns a crop in big points, 72 to the inch, into a pixel box counted from the page's top left
 * corner.
 */
#include "extended/programs/pdf_crop.h"

#include <algorithm>
#include <cmath>

PixelBox crop_box(const PdfCrop& crop, double page_w, double page_h, double dpi) {
    const double px = dpi / 72.0;
    if (!crop.any()) return {0, 0, static_cast<int>(page_w), static_cast<int>(page_h)};
    double x = crop.left * px, y = crop.top * px;
    double w = page_w - (crop.left + crop.right) * px, h = page_h - (crop.bottom + crop.top) * px;
    if (crop.viewport) {
        x = crop.left * px;
        // Viewport heights count from the bottom, so y is flipped: at 144 dpi (px = 2) on a page
        // 600 pixels high, top = 220 gives y = 600 - 440 = 160.
        y = page_h - crop.top * px;
        w = (crop.right - crop.left) * px;
        h = (crop.top - crop.bottom) * px;
    }
    // The corner goes first because the limits of w and h depend on it.
    x = std::clamp(x, 0.0, page_w - 1);
    y = std::clamp(y, 0.0, page_h - 1);
    w = std::clamp(w, 1.0, page_w - x);
    h = std::clamp(h, 1.0, page_h - y);
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), static_cast<int>(std::lround(w)),
            static_cast<int>(std::lround(h))};
}
