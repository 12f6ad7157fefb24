// The data model's shared counters: the ID counters of groups, sequences and
// hit nodes, and the column count of the line-wrapping writer.
#ifndef NOVRIC_MODEL_MODEL_STATE_H_
#define NOVRIC_MODEL_MODEL_STATE_H_

struct model_state {
  // Each new object (copies included) takes the current value as its ID,
  // then the counter goes up by 1.
  int next_group_id = 1;
  int next_sequence_id = 1;
  int next_hit_node_id = 1;
  // Every class made takes the current value as its number.
  int next_class_number = 1;
  // The number of the latest context code symbol made; 0 before the first.
  int ccs_counter = 0;
  // Characters written on the current line by write_wrapped().
  int column_count = 0;
};

extern model_state g_model;

// Returns the counters to their start values.
void reset_model_state();

#endif  // NOVRIC_MODEL_MODEL_STATE_H_
