// String runtime: substring, number and test operations whose string results
// live in a ring of 16 fixed strings, and the integer ring for MathSymb.
#pragma once

#include <cstdio>
#include <string>

#include "runtime/fixed_str.h"

constexpr int kRing = 16;          // slots in each ring

extern FixedStr w__S[kRing];       // string ring: results of MID_S, LEFT_S, RIGHT_S, STR_S, CHR_S
extern int j__S;                   // index of the slot written last
extern int w__s[kRing];            // integer ring: zeroed cells handed to MathSymb
extern int i__s;                   // index of the integer cell taken last

// Characters from the 1-based start, at most len of them. Stops the run
// (status 1) on len < 0, then on start < 1.
const char* MID_S(const char* s, int start, int len);
// The first len characters (all when shorter). Stops the run on len < 0.
const char* LEFT_S(const char* s, int len);
// The last len characters (all when shorter). Stops the run on len < 0.
const char* RIGHT_S(const char* s, int len);
// The number formatted with "% G".
const char* STR_S(double x);
// One character: the low byte of code; empty when that byte is 0.
const char* CHR_S(int code);
// The number at the start of s (strtod); 0 when there is none.
double VAL(const char* s);
// Characters before the terminating zero.
int LEN(const char* s);
// 1 when the next read of the stream would meet end of file; peeks, position unchanged.
int eof(std::FILE* fp);
// 1 when the file can be opened for reading.
int EXISTS(const char* name);
// Removes blanks (character 32 only) from both ends, in place.
void gulix(char* s);

// Takes two zeroed cells of the integer ring; returns the index of the first,
// the second being the next one round the ring.
int take_int_cells();
// Cell t of the integer ring, counted round it (t + 1 is the next cell).
int& int_cell(int t);

// Both rings back to their start-up state (a new run).
void reset_runtime();

// gulix for a growable string.
void gulix(std::string& s);
