// Pattern extraction, the entry point of learning: one alignment of the
// current New pattern with an Old pattern is cut into matched stretches
// (sub-alignments) and unmatched stretches, each becomes a pattern of Old,
// and a composite alignment encodes the whole New pattern in terms of them.
// Unmatched stretches at the same place in the New and the Old pattern end
// up in one class.
#ifndef NOVRIC_LEARNING_EXTRACTION_H_
#define NOVRIC_LEARNING_EXTRACTION_H_

#include <vector>

#include "base/table_limits.h"
#include "learning/sub_alignment_record.h"

class class_object;
class combination;
class sequence;
class symbol;

// Learns from alignment a of current_new_pattern and reports everything it
// makes, its tables at limits; an alignment that offers nothing to learn is
// abandoned with a message.
void extract_patterns_and_classes(sequence* a, const table_limits& limits);

// What the search for the next sub-alignment of an alignment found.
enum class sub_alignment_search {
  found,      // one more, appended to the list
  none_left,  // no further matched column: the list is complete
  unusable,   // the alignment cannot be cut into sub-alignments
};

// Looks for the next sub-alignment of a after column start (from the first
// column when start is null), r being the Old row, and appends it to found.
sub_alignment_search find_sub_alignment(sequence* a, symbol* start, int r,
                                        std::vector<sub_alignment_record>& found);

// True when, with the sub-alignments stretches, some contents symbol of
// p_new from n on or of p_old from o on lies outside every sub-alignment.
bool unmatched_symbols_remain(sequence* p_new, sequence* p_old, symbol* n, symbol* o,
                              const std::vector<sub_alignment_record>& stretches);

#endif  // NOVRIC_LEARNING_EXTRACTION_H_
