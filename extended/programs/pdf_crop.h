// The part of a PDF page that \includegraphics keeps, in the pixels of a
// drawing of the page: shared by the converter, which asks pdftoppm for
// it, and velmo-pdfdraw, which draws it with poppler's library.
#pragma once

// The part of a page that \includegraphics keeps: trim= (big points cut
// from the left, bottom, right and top) or viewport= (the box kept, from
// the page's lower left corner), as graphicx reads them.
struct PdfCrop {
    double left = 0, bottom = 0, right = 0, top = 0;   // big points
    bool viewport = false;   // left, bottom, right, top are the box's corners
    bool any() const { return viewport || left != 0 || bottom != 0 || right != 0 || top != 0; }
};

// A box of pixels from the page's top left corner.
struct PixelBox {
    int x, y, w, h;
};

// The part of a page crop keeps, in pixels at dpi; page_w and page_h: the
// whole page's pixels at dpi. Never empty, never past the page.
PixelBox crop_box(const PdfCrop& crop, double page_w, double page_h, double dpi);
