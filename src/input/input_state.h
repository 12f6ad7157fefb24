// The state of the input subsystem that outlives the reading of the corpus
// file: the key of abbreviations, the ID-mark flag and the corpus root.
#ifndef NOVRIC_INPUT_INPUT_STATE_H_
#define NOVRIC_INPUT_INPUT_STATE_H_

#include <vector>

#include "model/symbol_key.h"

class tree_element;

struct input_state {
  // The entries of the key, in their order.
  symbol_key key_array;
  // Set when any symbol of the corpus text carries the "!" mark.
  bool id_marks_in_corpus = false;
  // The root element of the corpus text, normally a group holding New and
  // Old; null until the corpus is loaded. Owned here until the end of the run.
  tree_element* corpus = nullptr;
  // The line of the corpus file on which each pattern of the corpus text
  // opens, in text order (New's patterns, then Old's); counted from the
  // text's start when the file could not be read again (lines_after_key).
  std::vector<long> pattern_lines;
  bool lines_after_key = false;
};

extern input_state g_input;

// Destroys the corpus root and returns the state to its start values.
void reset_input_state();

#endif  // NOVRIC_INPUT_INPUT_STATE_H_
