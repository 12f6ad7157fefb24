/*
 * Keeps the one shared state and numbers names from 0 in order of first sight, without gaps, so a
 * number doubles as an index into the names.
 */
#include "model/model_state.h"

model_state g_model;

void reset_model_state() { g_model = model_state(); }

std::vector<const char*> interned_names() {
  std::vector<const char*> names(g_model.name_numbers.size());
  for (const auto& [name, number] : g_model.name_numbers) names[number] = name.c_str();
  return names;
}

int intern_name(const std::string& name) {
  auto [entry, added] =
      g_model.name_numbers.try_emplace(name, static_cast<int>(g_model.name_numbers.size()));
  return entry->second;
}
