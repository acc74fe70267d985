// Figures and tables: captions, labels, pictures (\includegraphics, epsf),
// \graphicspath and sub-floats.
#pragma once

#include "extended/engine/command.h"

class Translator;

// Rows of Kind::handler.
void h_caption(Translator& t, const Command& c);
void h_label(Translator& t, const Command& c);
void h_epsfsize(Translator& t, const Command& c);
void h_subfloat(Translator& t, const Command& c);
void h_graphics(Translator& t, const Command& c);
void h_graphicspath(Translator& t, const Command& c);
void h_size_box(Translator& t, const Command& c);   // \resizebox, \scalebox
