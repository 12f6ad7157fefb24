// Matched sub-alignments: a matched stretch of an alignment becomes a
// pattern of its own (the stretch pattern) and a sub-alignment that aligns
// the New pattern and the other rows taking part with it; or an existing
// alignment that already is such a sub-alignment is reused.
#ifndef NOVRIC_LEARNING_SUB_ALIGNMENTS_H_
#define NOVRIC_LEARNING_SUB_ALIGNMENTS_H_

#include <vector>

#include "base/table_limits.h"

class combination;
class sequence;
class symbol;

// Turns the stretch of alignment a from column first to column last (its
// Old row being r) into a sub-alignment and adds it to comb. False, and
// nothing made, when the stretch holds an unmatched symbol in row r or row
// 0 or skips a symbol of either. Reports what it made or reused. More rows
// than the original_patterns table holds are fatal unless limits are lifted.
bool make_matched_sub_alignment(sequence* a, int r, symbol* first, symbol* last, combination* comb,
                                const table_limits& limits);

#endif  // NOVRIC_LEARNING_SUB_ALIGNMENTS_H_
