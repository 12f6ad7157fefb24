// Alphabets: the distinct symbol names of a tree with their numbers of
// occurrences.
#ifndef NOVRIC_MODEL_ALPHABET_H_
#define NOVRIC_MODEL_ALPHABET_H_

#include <memory>
#include <vector>

#include "base/table_limits.h"

class group;
class symbol;
class tree_element;
class tree_object;

// An alphabet being made: its group and, by name number, the group's entry
// for each name met so far (null for the others), so that a name is found
// without reading the group.
struct alphabet_table {
  explicit alphabet_table(group& into) : alphabet(into) {}

  // The entry of s's name, or null.
  symbol* entry_of(const symbol& s) const;
  // Appends entry to the group as the entry of its name, which must have
  // none yet.
  void add(symbol* entry);

  group& alphabet;
  std::vector<symbol*> entries;
};

// The first symbol child of list of each name, by name number (null for the
// names it lacks): what find_child_by_name() finds, for every name at once.
std::vector<symbol*> first_symbols_by_name(const tree_object& list);

// A new group with one symbol per distinct name of tree, in the order of
// first occurrence, each with its number of occurrences as frequency.
group* make_alphabet(tree_element* tree);

// make_alphabet() sorted by name; fatal for more names than the
// sorted_names table holds, unless the limits are lifted.
std::unique_ptr<group> make_sorted_alphabet(tree_element* tree,
                                            const table_limits& limits = table_limits());

#endif  // NOVRIC_MODEL_ALPHABET_H_
