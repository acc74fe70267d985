// The letter class: \begin{letter}{recipient} sets the sender's address and
// the date at the right and the recipient's address at the left; \opening
// and \closing are paragraphs of their own, the signature under the closing
// with room to sign, then \ps, \encl and \cc.
#pragma once

#include <string>
#include <string_view>

#include "extended/engine/command.h"

class Translator;

extern std::string letter_address_S;     // \address's source: the sender's lines
extern std::string letter_signature_S;   // \signature's source
// No address or signature (a new pass).
void reset_letters();

// \begin{letter}{recipient}: the addresses and the date; opens its group.
void begin_letter(Translator& t, std::string_view name);
// Rows of Kind::handler: \address \signature \opening \closing \ps \encl \cc,
// and \location \telephone (kept nowhere: the standard letter shows them on a
// first page's foot only with its own page style).
void h_letter(Translator& t, const Command& c);
