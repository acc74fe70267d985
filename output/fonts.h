// The RTF font strings that the translating code copies into its output.
#pragma once

#include "runtime/fixed_str.h"

extern FixedStr Tim_S;      // "\f53\fs": body font, size keyword without its number
extern FixedStr TimB_S;     // "\b\f53\fs": the same in bold
extern FixedStr Sym_S;      // "\f1\fs": the Symbol font
extern FixedStr Cursiz_S;   // "24": body size in half-points
extern FixedStr Curfnf_S;   // the body font without its size, for the size commands
extern FixedStr Curfnt_S;   // the current font with size and language
extern FixedStr Symfnt_S;   // "{", Sym_S, "24", lang_S: opens a Symbol-font group

// The font strings as every pass starts with them.
void set_pass_fonts();
