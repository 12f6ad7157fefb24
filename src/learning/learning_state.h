// The learning subsystem's shared state.
#ifndef NOVRIC_LEARNING_LEARNING_STATE_H_
#define NOVRIC_LEARNING_LEARNING_STATE_H_

struct learning_state {
  // Every class made takes the current value as its number.
  int next_class_number = 1;
  // The number of the latest context code symbol made; 0 before the first.
  int ccs_counter = 0;
};

extern learning_state g_learning;

// Returns the state to its start values.
void reset_learning_state();

#endif  // NOVRIC_LEARNING_LEARNING_STATE_H_
