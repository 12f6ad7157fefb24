#include "model/model_state.h"

model_state g_model;

void reset_model_state() { g_model = model_state(); }
