// Pattern extraction, the entry point of learning: one alignment of the
// current New pattern with an Old pattern is cut into matched stretches
// (sub-alignments) and unmatched stretches, each becomes a pattern of Old,
// and a composite alignment encodes the whole New pattern in terms of them.
// Unmatched stretches at the same place in the New and the Old pattern end
// up in one class.
#ifndef NOVRIC_LEARNING_EXTRACTION_H_
#define NOVRIC_LEARNING_EXTRACTION_H_

class combination;
class sequence;
class symbol;

// Learns from alignment a of current_new_pattern and reports everything it
// makes; an alignment that offers nothing to learn is abandoned with a
// message.
void extract_patterns_and_classes(sequence* a);

// Looks for the next sub-alignment of a after column start (from the first
// column when start is null), r being the Old row. When found, fills the
// next entry of sar_array. verdict becomes false when the alignment turns
// out to be unusable, true when no further matched column is left, and is
// otherwise kept.
bool find_sub_alignment(sequence* a, symbol* start, int r, bool& verdict);

// True when, with the sub-alignments of sar_array, some contents symbol of
// p_new from n on or of p_old from o on lies outside every sub-alignment.
bool unmatched_symbols_remain(sequence* p_new, sequence* p_old, symbol* n, symbol* o);

// Makes the basic pattern of the stretch of p from first to last and its
// basic alignment with the New stretch beginning at first, filed in
// current_class_reference, and adds the alignment to comb.
void make_basic_pattern_and_alignment(sequence* p, symbol* first, symbol* last, combination* comb);

#endif  // NOVRIC_LEARNING_EXTRACTION_H_
