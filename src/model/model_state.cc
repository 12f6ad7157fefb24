/*
 * Holds the shared counters and numbers symbol names from 0 in order of first use.
 */
#include "model/model_state.h"

model_state g_model;

void reset_model_state() { g_model = model_state(); }

int intern_name(const std::string& name) {
  auto [entry, added] =
      g_model.name_numbers.try_emplace(name, static_cast<int>(g_model.name_numbers.size()));
  return entry->second;
}
