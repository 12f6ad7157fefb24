// The grammar subsystem's shared state.
#ifndef NOVRIC_GRAMMAR_GRAMMAR_STATE_H_
#define NOVRIC_GRAMMAR_GRAMMAR_STATE_H_

struct grammar_state {
  // Every grammar made or copied takes the current value as its ID.
  int next_grammar_id = 1;
};

extern grammar_state g_grammar;

// Returns the state to its start values.
void reset_grammar_state();

#endif  // NOVRIC_GRAMMAR_GRAMMAR_STATE_H_
