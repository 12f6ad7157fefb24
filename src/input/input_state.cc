/*
 * Holds the input subsystem's single shared state, and frees the corpus tree before clearing it.
 */
#include "input/input_state.h"

#include "model/tree_object.h"

input_state g_input;

void reset_input_state() {
  delete g_input.corpus;
  g_input = input_state();
}
