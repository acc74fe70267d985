/*
 * Holds the translation flags shared by engine and handlers; the reset leaves plain_scan_fl alone.
 */
#include "inline/scan.h"

int verbfl_int = 0;
char verbc = 0;
int mathfl_int = 0;
int eqfl_int = 0;
int eqnfl_int = 0;
int nonumb_int = 0;
bool plain_scan_fl = false;

void reset_engine_state() {
    verbfl_int = 0;
    verbc = 0;
    mathfl_int = 0;
    eqfl_int = 0;
    eqnfl_int = 0;
    nonumb_int = 0;
}
