#include <gtest/gtest.h>

#include "extended/programs/tex_picture.h"

namespace {

const char* const kDocument =
    "\\documentclass[11pt]{report}\n"
    "\\usepackage[utf8]{inputenc} % the encoding\n"
    "\\usepackage{tikz,amsmath}\n"
    "\\usepackage{fancyhdr}\n"
    "\\usetikzlibrary{arrows.meta}\n"
    "\\tikzset{box/.style={draw,\n"
    "  thick}}\n"
    "\\title{A title that runs {over\n"
    "\\def\\inside{no}} two lines}\n"
    "\\newenvironment{note}{\\def\\x{1}\n"
    "}{}\n"
    "\\definecolor{brand}{RGB}{1,2,3}\n"
    "\\newcommand{\\R}{\\mathbb{R}}\n"
    "\\begin{document}\n"
    "\\usepackage{late}\n";

// The picture gets the packages, libraries, settings, colours and macros,
// each with the lines its braces run over; nothing of other commands (the
// lines their braces take included), no comment, nothing after the body begins.
TEST(TexPicturePreamble, KeepsWhatAPictureNeeds) {
    EXPECT_EQ("\\usepackage[utf8]{inputenc} \n"
              "\\usepackage{tikz,amsmath}\n"
              "\\usepackage{fancyhdr}\n"
              "\\usetikzlibrary{arrows.meta}\n"
              "\\tikzset{box/.style={draw,\n"
              "  thick}}\n"
              "\\definecolor{brand}{RGB}{1,2,3}\n"
              "\\newcommand{\\R}{\\mathbb{R}}\n",
              tex_picture_preamble(kDocument, false));
}

// The second try: the drawing packages and TikZ's own lines alone.
TEST(TexPicturePreamble, DrawingOnly) {
    EXPECT_EQ("\\usepackage{tikz,amsmath}\n"
              "\\usetikzlibrary{arrows.meta}\n"
              "\\tikzset{box/.style={draw,\n"
              "  thick}}\n"
              "\\definecolor{brand}{RGB}{1,2,3}\n",
              tex_picture_preamble(kDocument, true));
}

TEST(TexPicturePreamble, EscapedPercentAndUnbalancedEnd) {
    EXPECT_EQ("\\newcommand{\\pct}{50\\%} \n\\tikzset{a={b\n", tex_picture_preamble("\\newcommand{\\pct}{50\\%} % c\n\\tikzset{a={b\n", false));
    EXPECT_EQ("", tex_picture_preamble("", false));
}

}  // namespace
