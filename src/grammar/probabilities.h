// Probabilities and inference: the alignments of a New pattern that explain
// exactly the New symbols its best alignment explains compete; their
// absolute probabilities become relative ones, and from those every Old
// pattern and every symbol of the competing alignments gets a probability,
// the symbols that no New symbol matched included (what the New pattern
// implies).
#ifndef NOVRIC_GRAMMAR_PROBABILITIES_H_
#define NOVRIC_GRAMMAR_PROBABILITIES_H_

#include <vector>

class sequence;
class symbol;

// Reports the probabilities for the current New pattern, whose best
// alignment is best (null when it has none). Competing alignments with
// redundant rows are edited; an edited one that duplicates another member
// of current_alignments_from_parsing is destroyed.
void compute_probabilities(sequence* best);

// Removes from alignment every Old row whose symbols, from its pattern's
// first on, are all covered by another row (of a pattern at least as long)
// standing in the same columns; true when it removed any. Rows are
// examined in order; a row found redundant covers no later row.
bool check_for_redundant_rows(sequence* alignment);

#endif  // NOVRIC_GRAMMAR_PROBABILITIES_H_
