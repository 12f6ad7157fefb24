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

// Runs one cycle in the given mode; true when another cycle should follow.
bool search_cycle(parse_mode mode);

// Matches every driving pattern against every target; true when the hit
// structure has at least one hit sequence. Empties the driving list.
bool build_hit_structures(parse_mode mode);

// Forms an alignment from each leaf whose CD passes FAIL_SCORE, best leaf
// first, up to one more than MAX_ALIGNMENTS_IN_ONE_CYCLE, each with
// unify_best() and options; true when at least one was formed.
bool make_alignments(const forming_options& options);

// Keeps, for every symbol of the current New pattern, the best KEEP_ROWS
// alignments that match it; the best DRIVING_KEEP_ROWS of those drive the
// next cycle. The kept ones pass to current_alignments_from_parsing and are
// filed in their classes; the rest are destroyed.
void select_alignments(parse_mode mode);

// Destroys the alignments of the cycle that were not retained.
void purge_al_constrs();

// Inserts alignment into list, which is kept in descending order of CD;
// among equal CDs the later insertion stands first.
void insert_by_cd(sequence* alignment, group* list);

// Notes the best CD of the window so far and reports it.
void find_best_score();

// True (with a report) when the best score has not improved for
// MAX_UNSUPPORTED_CYCLES cycles.
bool unsupported_limit_reached();

#endif  // NOVRIC_SEARCH_SEARCH_CYCLE_H_
