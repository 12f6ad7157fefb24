// Forming alignments: the hit sequence that ends at a leaf of the hit
// structure, between a driving pattern D and a target pattern T, becomes a
// new alignment whose rows are D's rows followed by T's (T's row 0 folded
// into row 0 when both share their row pattern) and whose columns hold the
// matched symbols together and every other symbol alone.
#ifndef NOVRIC_SEARCH_FORMING_H_
#define NOVRIC_SEARCH_FORMING_H_

class hit_node;
class sequence;
class symbol;

// Forms, scores and tests the alignment of the leaf in slot: refused (null)
// for incomplete matching (only with complete_test), a mismatch, bad order
// or gaps of the New row, a CD at or below FAIL_SCORE, or a duplicate of an
// alignment already formed; each refusal is reported when VERBOSE is on.
// Scores with score_alignment() when full_scoring, else with the code-cost
// scores of derive_code_and_scores(). The leaf takes the alignment's scores
// (CD FAIL_SCORE when refused after forming). An alignment answered is owned
// by the slot's leaf_alignment entry.
sequence* unify_best(int slot, bool complete_test, bool full_scoring);

// Fills hit_sequence with the nodes from hit_root's child down to leaf and
// clears the merge flags. Fatal for 100 nodes or more.
void collect_hit_sequence(hit_node* leaf);

// When D is the current New pattern: true when every CNT symbol of T is
// matched in order and no CNT symbol of D is skipped between the first and
// the last hit (all driving symbols being CNT). True for any other D.
bool matching_is_complete(hit_node* leaf);

// When D is not the current New pattern: true when the sequence ends inside
// both patterns, skips symbols of both at the same place, or starts inside
// both. False for the current New pattern.
bool has_mismatch(hit_node* leaf);

// The alignment of the collected hit sequence ending at leaf, with its
// depth, hit node ID, original patterns per row and column statuses; null
// (after a VERBOSE report) when the New row is out of order or has too
// large a gap. Fatal for 50 rows or more.
sequence* make_one_alignment(hit_node* leaf);

// A new column of rows rows holding driving_symbol (of D, at
// driving_position) in D's rows and target_symbol (of T, at target_position)
// from row first_target_row on, or only one of them; with merge, T's row 0
// goes into row 0 when that is empty. Named and typed as the driving symbol,
// or the target symbol when there is none; status unset; rows linked.
symbol* make_column(int rows, sequence* D, symbol* driving_symbol, int driving_position,
                    sequence* T, symbol* target_symbol, int target_position, int first_target_row,
                    int hit_node_ID, bool is_hit, bool merge);

// True when the row-0 positions of the columns that have one rise strictly.
bool new_row_in_order(sequence* alignment);

// True when no two neighbouring columns with a row-0 symbol skip more than
// MAX_NEW_GAP symbols of the row-0 pattern between them.
bool new_row_gaps_ok(sequence* alignment);

// True when some row of column holds a symbol of status CNT.
bool column_has_content_row(symbol* column);

#endif  // NOVRIC_SEARCH_FORMING_H_
