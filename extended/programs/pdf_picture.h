// A PDF picture drawn as a PNG by poppler's library (in a child process
// with a time limit) where the build found it, else by poppler's pdftoppm,
// and an EPS one by Ghostscript, where the machine has them (Debian:
// libpoppler-cpp-dev or poppler-utils, ghostscript): RTF readers take PNG
// and JPEG, not PDF or PostScript. The
// picture is drawn at kPdfDpi, so the PNG's stated resolution gives its own
// size; the programs run as outside_program runs programs.
#pragma once

#include <optional>
#include <string>

constexpr int kPdfSeconds = 20;   // pdftoppm's time to draw the page
constexpr int kPdfDpi = 300;      // pixels per inch of a PDF's drawing: sharp in print
constexpr int kEpsDpi = 150;      // ... of an EPS's
constexpr int kPdfSideMax = 6000; // pixels of a drawing's longer side at most (a poster drawn coarser)
constexpr int kPdfPageMax = 100000;
constexpr unsigned long kPdfMemoryMax = 1UL << 30;   // address space of a drawing by poppler's library

// The part of a page that \includegraphics keeps: trim= (big points cut
// from the left, bottom, right and top) or viewport= (the box kept, from
// the page's lower left corner), as graphicx reads them.
struct PdfCrop {
    double left = 0, bottom = 0, right = 0, top = 0;   // big points
    bool viewport = false;   // left, bottom, right, top are the box's corners
    bool any() const { return viewport || left != 0 || bottom != 0 || right != 0 || top != 0; }
};

// The path of the PNG of page (1-based) of the PDF file at path, cropped
// as crop says, in a scratch folder that stays until reset_pdf_picture();
// nullopt without pdftoppm, or when it fails or runs out of time.
std::optional<std::string> pdf_page_png(const std::string& path, int page, const PdfCrop& crop = {});

// The path of the PNG Ghostscript draws of an EPS file (its bounding box,
// at kEpsDpi, -dSAFER), in the same scratch folder; nullopt without gs, or
// when it fails or runs out of time.
std::optional<std::string> eps_png(const std::string& path);

// Removes the scratch folder of the last drawing.
void reset_pdf_picture();
