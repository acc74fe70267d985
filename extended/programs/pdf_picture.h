// A PDF picture drawn as a PNG by poppler's pdftoppm, and an EPS one by
// Ghostscript, where the machine has them (Debian: poppler-utils,
// ghostscript): RTF readers take PNG and JPEG, not PDF or PostScript. The
// picture is drawn at kPdfDpi, so the PNG's stated resolution gives its own
// size; the programs run as outside_program runs programs.
#pragma once

#include <optional>
#include <string>

constexpr int kPdfSeconds = 20;   // pdftoppm's time to draw the page
constexpr int kPdfDpi = 150;      // pixels per inch of the drawing
constexpr int kPdfPageMax = 100000;

// The path of the PNG of page (1-based) of the PDF file at path, in a
// scratch folder that stays until reset_pdf_picture(); nullopt without
// pdftoppm, or when it fails or runs out of time.
std::optional<std::string> pdf_page_png(const std::string& path, int page);

// The path of the PNG Ghostscript draws of an EPS file (its bounding box,
// at kPdfDpi, -dSAFER), in the same scratch folder; nullopt without gs, or
// when it fails or runs out of time.
std::optional<std::string> eps_png(const std::string& path);

// Removes the scratch folder of the last drawing.
void reset_pdf_picture();
