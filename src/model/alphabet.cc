/*
 * Builds a symbol group by letting the tree collect into it; the sorted variant holds it until
 * sorting succeeds.
 */
#include "model/alphabet.h"

#include <memory>

#include "model/group.h"

group* make_alphabet(tree_element* tree) {
  group* alphabet = new group;
  tree->collect_symbol_types(*alphabet);
  return alphabet;
}

group* make_sorted_alphabet(tree_element* tree, const table_limits& limits) {
  std::unique_ptr<group> alphabet(make_alphabet(tree));
  alphabet->sort_by_name(limits);
  return alphabet.release();
}
