// The grammar subsystem's shared state: the grammar counter, the pass of
// the learning run, the corpus counts of the learning pass and the scaling
// factors of the hit structure.
#ifndef NOVRIC_GRAMMAR_GRAMMAR_STATE_H_
#define NOVRIC_GRAMMAR_GRAMMAR_STATE_H_

#include <array>

// The longest span between hit symbols that has a scaling factor.
constexpr int MAX_SCALED_SPAN = 100;

struct grammar_state {
  // Every grammar made or copied takes the current value as its ID.
  int next_grammar_id = 1;

  // The pass of repeat_cpas() under way, from 1; 0 before the first.
  int pass_count = 0;

  // Symbols (each occurrence once, whatever the pattern's frequency) and
  // patterns of New and Old at the start of the learning pass.
  int new_symbol_count = 0;
  int old_symbol_count = 0;
  int new_pattern_count = 0;
  int old_pattern_count = 0;

  // scaling_factors[span] for spans 1 to MAX_SCALED_SPAN; entry 0 unused.
  std::array<double, MAX_SCALED_SPAN + 1> scaling_factors = {};
};

extern grammar_state g_grammar;

// Returns the state to its start values.
void reset_grammar_state();

#endif  // NOVRIC_GRAMMAR_GRAMMAR_STATE_H_
