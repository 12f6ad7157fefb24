// The search cycles of one window: each cycle matches the driving patterns
// (the New pattern in cycle 1, later the best alignments kept so far)
// against Old and the alignments kept, forms alignments from the best hit
// sequences, keeps for every New symbol the best few that match it and
// makes the best of those the driving patterns of the next cycle.
#ifndef NOVRIC_SEARCH_SEARCH_CYCLE_H_
#define NOVRIC_SEARCH_SEARCH_CYCLE_H_

#include "search/forming.h"
#include "search/parse_mode.h"

class group;
class sequence;

// Runs cycle number cycle (1 for a window's first) in the given mode, and
// shows it as the progress label's cycle; true when another cycle should
// follow.
bool search_cycle(parse_mode mode, int cycle);

// Inserts alignment into list, which is kept in descending order of CD;
// among equal CDs the later insertion stands first.
void insert_by_cd(sequence* alignment, group* list);

#endif  // NOVRIC_SEARCH_SEARCH_CYCLE_H_
