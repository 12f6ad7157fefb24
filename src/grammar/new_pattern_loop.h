// The loop over New patterns: each New pattern in turn is searched in
// windows of cycles. In learning mode its stored copy joins Old and the best
// alignments are printed and handed to learning; in re-parsing mode only
// full alignments are kept. Afterwards the alignments move to
// finished_alignments.
#ifndef NOVRIC_GRAMMAR_NEW_PATTERN_LOOP_H_
#define NOVRIC_GRAMMAR_NEW_PATTERN_LOOP_H_

#include "search/parse_mode.h"

class group;
class sequence;

// Parses every New pattern in the given mode.
void parse_new_patterns(parse_mode mode);

// True when the alignment matches every content symbol of its New pattern in
// order and leaves no content symbol of an Old row unmatched.
bool is_full_alignment(sequence* alignment);

// True when every content symbol of the alignment's New pattern stands, in
// order, in a matched column of row 0.
bool all_new_ID_symbols_matched(sequence* alignment);

#endif  // NOVRIC_GRAMMAR_NEW_PATTERN_LOOP_H_
