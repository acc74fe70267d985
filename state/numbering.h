// The numbering of a pass: heading counters, the numbers of figures, tables
// and equations, and the tables of their labels.
#pragma once

#include <string>
#include <string_view>

#include "runtime/fixed_str.h"

extern int Chap_int;         // chapters in this pass
extern int Sect_int;         // sections in this pass
extern int SubSect_int;      // subsections in this pass
extern int SubSubSect_int;   // subsubsections in this pass
extern int newpfl_int;       // a chapter heading has been written in this pass

constexpr int kLabelRows = 100;   // labels of each kind per input file (rows 1..100)

extern char Figure_S[kLabelRows + 1][4][257];   // number text, key, file name, caption
extern char Table_S[kLabelRows + 1][2][81];     // number text, key
extern char Equation_S[kLabelRows + 1][2][81];  // number text, key

extern int Fig_int;      // figures in this chapter
extern int Table_int;    // tables in this chapter
extern int Equat_int;    // numbered equation rows in this chapter
extern int ifigu_int, itabl_int, iequat_int;   // rows recorded in this file
extern int nfigu_int, ntabl_int, nequat_int;   // rows that the listing and \ref use

extern FixedStr arg_S;    // environment name of a \begin line; key of a label
extern FixedStr Num_S;    // number text of the item opened last
extern FixedStr Chapt_S;  // chapter prefix of the item opened last
extern int star_int;      // star flag of the latest argument() call
extern int n_int;         // position handed to argument()

enum class LabelKind { figure, table, equation };

// The chapter prefix: the chapter number and ".", or empty before the first chapter.
const char* chapter_prefix();
// Sets Chapt_S and makes Num_S the number text " (prefix n)" of counter n.
void set_item_number(int n);
// A label can be recorded under num: it is not empty (a starred item) and
// does not begin with "\par" (what an unnumbered eqnarray row or an
// equation's last row leaves).
bool has_item_number(const char* num);
// Records key with Num_S in the table of its kind (pass 1 and an item number only);
// returns the row, or 0 when nothing was recorded.
int record_label(LabelKind kind, const char* key);
// The number text of key: tables, then figures, then equations; " (??)" when none.
std::string_view lookup_label(const char* key);


// The start of the second pass: row counts copied; false when there are none.
bool copy_label_counts();
// Lists the recorded labels on standard output.
void print_listing();

void reset_item_counters();   // Fig_int, Table_int, Equat_int to 0
void reset_label_counts();    // recorded and listed row counts to 0
void reset_registry();        // everything, tables included (a new run)
void reset_heading_counters();  // Chap_int ... SubSubSect_int and newpfl_int to 0
