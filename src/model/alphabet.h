// Alphabets: the distinct symbol names of a tree with their numbers of
// occurrences.
#ifndef NOVRIC_MODEL_ALPHABET_H_
#define NOVRIC_MODEL_ALPHABET_H_

class group;
class tree_element;

// A new group with one symbol per distinct name of tree, in the order of
// first occurrence, each with its number of occurrences as frequency.
group* make_alphabet(tree_element* tree);

// make_alphabet() sorted by name.
group* make_sorted_alphabet(tree_element* tree);

#endif  // NOVRIC_MODEL_ALPHABET_H_
