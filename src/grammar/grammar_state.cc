#include "grammar/grammar_state.h"

grammar_state g_grammar;

void reset_grammar_state() { g_grammar = grammar_state(); }
