// TeX's everyday programming as documents use it: the conditionals (\ifx,
// \ifnum, \ifcase, \newif switches, ifthen's \ifthenelse, etoolbox's tests),
// counters and count registers, \csname and \expandafter in their common
// uses, \global and \endinput. A condition that is false skips its text up
// to the \else, \or or \fi that ends it, as TeX does, without expanding it.
#pragma once

#include <string>
#include <string_view>

#include "extended/engine/command.h"
#include "extended/engine/translator.h"

constexpr std::size_t kSkippedKept = 1 << 20;   // skipped source kept for a conditional without \fi
constexpr int kUnendedMax = 8;                  // conditionals without \fi read again, per pass

// True for a command that opens a conditional TeX counts when it skips
// text: the primitives and the switches (\iffoo), not the macros of the
// packages that take their branches as arguments (\ifthenelse); next is
// the character after the name (0: not known).
bool opens_conditional(std::string_view name, int next = 0);

// A name the document's programming gave a meaning: a switch (\iffoo,
// \footrue, \foofalse), a count register (\foo=3), a counter's \thefoo.
// Runs it and returns true; false for any other name.
bool run_programming_name(Translator& t, const std::string& name);

// Rows of Kind::handler.
void h_if(Translator& t, const Command& c);            // the primitive conditionals
void h_unless(Translator& t, const Command& c);
void h_else_or(Translator& t, const Command& c);       // \else, \or met in a branch that runs
void h_fi(Translator& t, const Command& c);
void h_newif(Translator& t, const Command& c);
void h_ifthenelse(Translator& t, const Command& c);
void h_branch_test(Translator& t, const Command& c);   // etoolbox's tests and LaTeX's \@ifundefined
void h_xparse_test(Translator& t, const Command& c);   // \IfNoValueTF \IfValueT \IfBooleanTF ...
void h_new_bool(Translator& t, const Command& c);      // \newboolean, \newbool, \newtoggle ...
void h_set_bool(Translator& t, const Command& c);      // \setboolean, \booltrue, \toggletrue ...
void h_counter_change(Translator& t, const Command& c);   // \newcounter, \addtocounter, \stepcounter ...
void h_counter_format(Translator& t, const Command& c);   // \arabic, \roman, \alph, \fnsymbol ...
void h_the(Translator& t, const Command& c);           // \the, \number, \romannumeral
void h_newcount(Translator& t, const Command& c);
void h_advance(Translator& t, const Command& c);       // \advance, \multiply, \divide
void h_global(Translator& t, const Command& c);
void h_csname(Translator& t, const Command& c);
void h_expandafter(Translator& t, const Command& c);
void h_endinput(Translator& t, const Command& c);

// The conditionals left without \fi so far are forgotten (a new pass).
void reset_conditionals();
