// Pictures that TeX draws (TikZ, pgfplots, circuitikz, forest, LaTeX's own
// picture environment) typeset on their own by pdflatex (lualatex where the
// document loads fontspec), where the machine has TeX: without shell
// escape, reading and writing files as TeX's paranoid setting allows, in a
// scratch folder, with a time limit per picture; the PDF page is then drawn
// by the PDF path. Each distinct picture is typeset once per run.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

constexpr int kTexSeconds = 30;               // one picture's time to be typeset
constexpr std::size_t kTexPicturesMax = 300;  // pictures typeset in a run; placeholders after
constexpr std::size_t kTexPreambleMax = 1 << 20;

// The lines of a document's preamble (its text up to \begin{document})
// that a picture may need: packages, TikZ and pgfplots libraries and
// settings, colours and macro definitions, each with the lines its braces
// run over; comments dropped. With drawing_only, only the packages that
// draw (tikz, pgfplots, circuitikz, forest, xcolor and the AMS ones) and
// the TikZ, pgfplots and colour lines.
std::string tex_picture_preamble(std::string_view document, bool drawing_only);

struct TexDrawing {
    std::optional<std::string> pdf;   // the PDF, when TeX made one
    bool fresh = false;               // tried now, not found among the run's pictures
    bool no_tex = false;              // no TeX on PATH
};
// The PDF of the picture whose LaTeX source (\begin{tikzpicture}... whole)
// is given, typeset with the preamble of the document at document_path
// (its folder searched for the document's own files); none without TeX,
// when TeX fails on it (with the drawing packages alone too) or runs out of
// time, or past kTexPicturesMax. A line goes to console (when not nullptr)
// for each picture typeset.
TexDrawing tex_picture_pdf(std::string_view source, const std::string& document_path, std::FILE* console);

// TeX drawing on or off for the run (-notex: off), and back on (a new run).
extern bool tex_pictures_fl;
void reset_tex_option();
// Removes the run's typeset pictures and forgets them (the end of a run).
void reset_tex_pictures();
