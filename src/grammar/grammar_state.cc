/*
 * Holds the shared grammar state, resets it by assigning a fresh value, and extracts the grammars'
 * parameters.
 */
#include "grammar/grammar_state.h"

grammar_state g_grammar;

void reset_grammar_state() { g_grammar = grammar_state(); }

grammar_options grammar_options_of(const parameter_values& p) {
  grammar_options o;
  o.FULL_ALIGNMENT_LIMIT = p.FULL_ALIGNMENT_LIMIT;
  o.GRAMMAR_LIMIT = p.GRAMMAR_LIMIT;
  o.VERBOSE = p.VERBOSE != 0;
  return o;
}
