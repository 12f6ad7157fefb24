// Scoring alignments in bits, recognising an alignment already formed, and
// the printed structure of an alignment. Row 0 of an alignment holds the
// pattern being parsed; rows 1 onwards hold Old patterns or the rows of
// earlier alignments.
#ifndef NOVRIC_SEARCH_SCORING_H_
#define NOVRIC_SEARCH_SCORING_H_

class hit_node;
class sequence;

// Sets NSC (the cost of the row-0 symbols placed, each after the first
// scaled by the span since the previous one in pattern positions times
// columns), EC (per Old row its coding cost less the scaled costs of its ID
// symbols that meet another Old row, never below 0, summed), CR = EC / NSC,
// CD = NSC - EC and Absolute P = 1 / 2^EC. Fatal for a depth below 2.
void score_alignment(sequence* alignment);

// The first alignment already formed that matches alignment: of the leaves
// (in leaf order, those whose CD is not FAIL_SCORE), then of
// current_alignments_from_parsing; null when there is none.
sequence* find_duplicate(sequence* alignment);

// True when kept and candidate have the same columns by name and the same
// depth, and their rows pair off one to one, whatever their order: rows
// from the same original pattern holding the same symbol objects in every
// column.
bool alignment_matches(sequence* kept, sequence* candidate);

// Writes the alignment's IDs (with those of node's patterns and node, or
// "NIL hit_node"), scores, depth and column count, every column's rows, and
// its drawing.
void show_alignment_structure(sequence* alignment, hit_node* node);

#endif  // NOVRIC_SEARCH_SCORING_H_
