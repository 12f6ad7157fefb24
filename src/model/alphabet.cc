/*
 * Name numbers serve directly as vector positions, so finding a symbol takes one bounds check. The
 * table lives only while make_alphabet() collects, so sorting the group afterwards cannot disturb
 * it.
 */
#include "model/alphabet.h"

#include <memory>

#include "model/group.h"
#include "model/symbol.h"

symbol* alphabet_table::entry_of(const symbol& s) const {
  const auto n = static_cast<std::size_t>(s.name_number());
  return n < entries.size() ? entries[n] : nullptr;
}

void alphabet_table::add(symbol* entry) {
  const auto n = static_cast<std::size_t>(entry->name_number());
  // With 3 slots, name number 5 grows the vector to 6; slots 3 and 4 stay null, meaning no entry.
  if (n >= entries.size()) entries.resize(n + 1, nullptr);
  entries[n] = entry;
  alphabet.add_child(entry);
}

std::vector<symbol*> first_symbols_by_name(const tree_object& list) {
  std::vector<symbol*> first;
  for (tree_element* child : list.children()) {
    if (!child->is_symbol()) continue;
    auto* s = static_cast<symbol*>(child);
    const auto n = static_cast<std::size_t>(s->name_number());
    if (n >= first.size()) first.resize(n + 1, nullptr);
    if (first[n] == nullptr) first[n] = s;
  }
  return first;
}

group* make_alphabet(tree_element* tree) {
  group* alphabet = new group;
  alphabet_table table(*alphabet);
  tree->collect_symbol_types(table);
  return alphabet;
}

std::unique_ptr<group> make_sorted_alphabet(tree_element* tree, const table_limits& limits) {
  // Owned before sorting, so the group is released if an exception leaves sort_by_name().
  std::unique_ptr<group> alphabet(make_alphabet(tree));
  alphabet->sort_by_name(limits);
  return alphabet;
}
