// A PDF picture drawn as a PNG by poppler's pdftoppm, where the machine has
// it (Debian: poppler-utils): RTF readers take PNG and JPEG, not PDF. The
// page is drawn at kPdfDpi, so the PNG's stated resolution gives the page's
// own size; the program runs as outside_program runs programs.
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

// Removes the scratch folder of the last drawing.
void reset_pdf_picture();
