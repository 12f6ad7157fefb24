// The learning subsystem's shared state: the limits of its tables; and the
// record of one matched stretch, which the extraction of an alignment keeps.
#ifndef NOVRIC_LEARNING_LEARNING_STATE_H_
#define NOVRIC_LEARNING_LEARNING_STATE_H_

#include "base/table_limits.h"

class symbol;

// One matched stretch of an alignment: where it begins and ends among the
// alignment's columns, and its first and last symbols in the New and the
// Old pattern.
struct sub_alignment_record {
  symbol* first_column = nullptr;
  symbol* last_column = nullptr;  // the last one holding an Old contents symbol
  symbol* new_first = nullptr;
  symbol* new_last = nullptr;
  symbol* old_first = nullptr;
  symbol* old_last = nullptr;
};

struct learning_state {
  // The limits of the extraction's tables, set by the learning pass.
  table_limits limits;
};

extern learning_state g_learning;

// Returns the state to its start values.
void reset_learning_state();

#endif  // NOVRIC_LEARNING_LEARNING_STATE_H_
