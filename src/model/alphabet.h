// Alphabets: the distinct symbol names of a tree with their numbers of
// occurrences.
#ifndef NOVRIC_MODEL_ALPHABET_H_
#define NOVRIC_MODEL_ALPHABET_H_

#include "base/table_limits.h"

class group;
class tree_element;

// A new group with one symbol per distinct name of tree, in the order of
// first occurrence, each with its number of occurrences as frequency.
group* make_alphabet(tree_element* tree);

// make_alphabet() sorted by name; fatal for more names than the
// sorted_names table holds, unless the limits are lifted.
group* make_sorted_alphabet(tree_element* tree, const table_limits& limits = table_limits());

#endif  // NOVRIC_MODEL_ALPHABET_H_
