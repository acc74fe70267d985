// Run-wide state: the options of the command line, the names and language of
// the file being converted and the number of the pass over it. Every folder may
// read it; it depends on nothing but runtime/.
#pragma once

#include "runtime/fixed_str.h"

extern FixedStr Version_S;   // the version text that -v prints
extern FixedStr Lang_S;      // language code from -lang; "CRO" selects Croatian
extern int seqfl_int;        // -se: contents of equations are not shown
extern int stblfl_int;       // -st: \label and \caption lines in tables are not taken
extern int sfigfl_int;       // -sf: contents of figures are not shown
extern int utf8fl_int;       // -utf8: UTF-8 characters are written as RTF escapes
extern int xfl_int;          // -x: the extended translator converts the body
extern int langfl_int;       // -lang was given (it then wins over the document's own language)
extern int z_int;            // argument index of the first file name; 0 while none
extern FixedStr ime_S;       // the file name argument as typed
extern FixedStr bime_S;      // the base name: ime_S without a final ".tex"
extern FixedStr infile_S;    // bime_S + ".tex"
extern FixedStr outfile_S;   // bime_S + ".rtf"
extern FixedStr Chap_S;      // the chapter word: "Poglavlje " or "Chapter "
extern FixedStr lang_S;      // the RTF language code: "\lang1050" or empty

extern int Pass_int;         // the current pass, 1 or 2
extern int PassMax_int;      // the last pass

// Options and names back to their start-up values (a new run); the pass number too.
void reset_options();
// The pass number back to the first of two passes (a new file).
void reset_pass_number();
