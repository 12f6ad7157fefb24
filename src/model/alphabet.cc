#include "model/alphabet.h"

#include <memory>

#include "model/group.h"

group* make_alphabet(tree_element* tree) {
  group* alphabet = new group;
  tree->collect_symbol_types(*alphabet);
  return alphabet;
}

group* make_sorted_alphabet(tree_element* tree) {
  std::unique_ptr<group> alphabet(make_alphabet(tree));
  alphabet->sort_by_name();
  return alphabet.release();
}
