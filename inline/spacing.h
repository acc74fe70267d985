// Vertical and horizontal spacing, \hfill, the size commands and \bf, \em, \tt.
#pragma once

#include "inline/scan.h"

// "\vspace", "\hspace", "\hfill", tried in every mode after the characters.
int spacing_handlers(Scan& s);
// The ten size commands, then "\bf", "\em", "\tt"; at brace depth 0 they
// also become the current font.
int size_style_handlers(Scan& s);
