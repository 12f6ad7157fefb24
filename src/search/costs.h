// Symbol frequencies and information costs. Every distinct symbol name of
// the corpus is a symbol type in an alphabet; a type's cost in bits is
// log2(total frequency / its frequency), and every symbol of New and Old
// takes the frequency and cost of its type.
#ifndef NOVRIC_SEARCH_COSTS_H_
#define NOVRIC_SEARCH_COSTS_H_

#include <initializer_list>

class group;
class tree_element;

// Marks ID symbols (from the corpus text's own "!" marks when it has any,
// else automatically), assigns the types, builds g_search.alphabet from the
// corpus root, prints its size, and sets the frequency and cost of every symbol
// of New and Old.
void set_up_alphabet(tree_element* corpus, bool id_marks_in_corpus);

// Sets every type's frequency to 0, then adds the counts of each group of
// patterns in sources, in order.
void compile_alphabet_frequencies(group* alphabet, std::initializer_list<group*> sources);

// compute_bit_costs(), list_bit_costs() and copy_costs_to_patterns().
void set_bit_costs(group* alphabet);

// Costs the alphabet's types (compute_information_costs()) and multiplies
// the costs of the DATA types by COST_FACTOR. Writes nothing.
void compute_bit_costs(group* alphabet);

// The mean bit cost of the alphabet's types; 0 for an empty alphabet.
double average_bit_cost(group* alphabet);

// Sets each type's bit cost from its share of the total frequency: a type
// of frequency 0 costs 0. Fatal "sfe_array[] is too small" for an alphabet
// of more types than the frequency_entries table holds, unless the search's
// limits are lifted.
void compute_information_costs(group* alphabet);

// Copies the frequency and bit cost of the first type of each name into
// every symbol of New, then of Old, of that name; other symbols stay as
// they are.
void copy_costs_to_patterns(group* alphabet);

#endif  // NOVRIC_SEARCH_COSTS_H_
