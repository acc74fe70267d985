// A PDF picture drawn as a PNG by velmo-pdfdraw (poppler's library, in a
// program of its own) where the build made it, else by poppler's pdftoppm,
// and an EPS one by Ghostscript, where the machine has them (Debian:
// libpoppler-cpp-dev or poppler-utils, ghostscript): RTF readers take PNG
// and JPEG, not PDF or PostScript. The
// picture is drawn at kPdfDpi, so the PNG's stated resolution gives its own
// size; the programs run as outside_program runs programs.
#pragma once

#include <optional>
#include <string>

#include "extended/programs/pdf_crop.h"

constexpr int kPdfSeconds = 20;   // a drawing program's time to draw the page
constexpr int kPdfDpi = 300;      // pixels per inch of a PDF's drawing: sharp in print
constexpr int kEpsDpi = 150;      // ... of an EPS's
constexpr int kPdfSideMax = 6000; // pixels of a drawing's longer side at most (a poster drawn coarser)
constexpr int kPdfPageMax = 100000;
constexpr unsigned long kPdfMemoryMax = 1UL << 30;   // address space of velmo-pdfdraw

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
