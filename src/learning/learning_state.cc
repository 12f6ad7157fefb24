/*
 * Defines the shared learning state; resetting assigns a freshly constructed object.
 */
#include "learning/learning_state.h"

learning_state g_learning;

void reset_learning_state() { g_learning = learning_state(); }
