// Full alignments: those that explain the whole of their New pattern, as
// the re-parse keeps them.
#ifndef NOVRIC_SEARCH_FULL_ALIGNMENT_H_
#define NOVRIC_SEARCH_FULL_ALIGNMENT_H_

class group;
class sequence;

// Removes and destroys every member of list that is not a full alignment.
void weed_alignments(group* list);

// True when the alignment matches every content symbol of its New pattern in
// order and leaves no content symbol of an Old row unmatched.
bool is_full_alignment(sequence* alignment);

// True when every content symbol of the alignment's New pattern stands, in
// order, in a matched column of row 0.
bool all_new_contents_matched(sequence* alignment);

#endif  // NOVRIC_SEARCH_FULL_ALIGNMENT_H_
