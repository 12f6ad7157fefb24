/*
 * Scans the key linearly, returning a pointer into it or name itself.
 */
#include "model/symbol_key.h"

const char* abbreviation_in(const symbol_key& key, const char* name) {
  for (const key_entry& entry : key) {
    if (entry.name == name) return entry.abbreviation ? entry.abbreviation->c_str() : name;
  }
  return name;
}
