/*
 * Defines the run-wide option variables; the full reset clears flags and texts, then calls the
 * pass reset, which also works alone between files and leaves the options standing.
 */
#include "state/options.h"


FixedStr Version_S;
FixedStr Lang_S;
int seqfl_int = 0;
int stblfl_int = 0;
int sfigfl_int = 0;
int utf8fl_int = 0;
int xfl_int = 0;
int langfl_int = 0;
int z_int = 0;
FixedStr ime_S;
FixedStr bime_S;
FixedStr infile_S;
FixedStr outfile_S;
FixedStr Chap_S;
FixedStr lang_S;
int Pass_int = 1;
int PassMax_int = 2;

void reset_options() {
    // Only the first character is overwritten: a terminator there makes the text read as empty.
    Version_S[0] = Lang_S[0] = '\0';
    seqfl_int = stblfl_int = sfigfl_int = utf8fl_int = xfl_int = langfl_int = z_int = 0;
    ime_S[0] = bime_S[0] = infile_S[0] = outfile_S[0] = Chap_S[0] = lang_S[0] = '\0';
    reset_pass_number();
}

void reset_pass_number() {
    Pass_int = 1;
    PassMax_int = 2;
}
