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

// How unify_best() tests and scores the alignment of a leaf.
struct forming_options {
  // Refuse a leaf whose matching of the New pattern is incomplete.
  bool complete_test = false;
  // Score with score_alignment(); otherwise with score_by_code().
  bool full_scoring = true;
};

// Forms, scores and tests the alignment of the leaf in slot: refused (null)
// for incomplete matching (only with options.complete_test), a mismatch, bad
// order or gaps of the New row, a CD at or below FAIL_SCORE, or a duplicate
// of an alignment already formed; each refusal is reported when VERBOSE is
// on. Scores as options say. The leaf takes the alignment's scores
// (CD FAIL_SCORE when refused after forming). An alignment answered is owned
// by the slot's leaf_alignment entry. Fatal for a hit sequence of 100 nodes
// or more, unless the limits are lifted.
sequence* unify_best(int slot, const forming_options& options);

// What every column of one alignment shares: its number of rows, the
// driving pattern D whose rows come first, the target pattern T whose rows
// start at first_target_row, and whether T's row 0 is folded into row 0.
struct column_frame {
  int rows = 0;
  sequence* D = nullptr;
  sequence* T = nullptr;
  int first_target_row = 0;
  bool merge = false;
};

// One side of a column: a symbol of D or of T (null for none) and its
// position in that pattern.
struct column_entry {
  symbol* s = nullptr;
  int position = -1;
};

// A new column holding the driving symbol in D's rows and the target symbol
// from row first_target_row on, or only one of them; with merge, T's row 0
// goes into row 0 when that is empty. Named and typed as the driving symbol,
// or the target symbol when there is none; status unset; no hit node; rows
// linked, which makes it a hit when two or more rows hold a symbol.
symbol* make_column(const column_frame& frame, column_entry driving, column_entry target);

// True when the row-0 positions of the columns that have one rise strictly.
bool new_row_in_order(sequence* alignment);

// True when no two neighbouring columns with a row-0 symbol skip more than
// MAX_NEW_GAP symbols of the row-0 pattern between them.
bool new_row_gaps_ok(sequence* alignment);

// True when some row of column holds a symbol of status CNT.
bool column_has_content_row(symbol* column);

#endif  // NOVRIC_SEARCH_FORMING_H_
