// The dispatch of tokens to the tables of commands and their handlers. It
// defines the translator's members that reach them (Translator::step,
// Translator::run, Translator::known_command ...); nothing else is declared
// here.
#pragma once

#include "extended/engine/translator.h"
