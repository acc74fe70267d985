// beamer's slides as pages: a frame starts a page with its title as a
// heading, \titlepage sets the title block, blocks are framed paragraphs
// under their title, and the overlay specifications (\item<2->, \only<3>,
// \pause) show everything at once, as the last slide of each frame does.
#pragma once

#include <string_view>

#include "extended/engine/command.h"
#include "extended/engine/translator.h"

// \begin{frame}[options]{title}{subtitle}: a page of its own, the title a
// heading and the subtitle an italic line under it. Opens the frame's group.
void begin_frame(Translator& t, std::string_view name);

// Rows of Kind::handler: \frame (in slides a page, its argument the frame's
// text; elsewhere LaTeX's box, its text kept),
// \frametitle and \framesubtitle, and the overlay commands \pause, \onslide,
// \only, \uncover, \visible, \invisible, \alt (their specification dropped,
// their text kept).
void h_beamer(Translator& t, const Command& c);
