// sequence: a pattern (sequence_depth 1, whose children are symbols) or an
// alignment (sequence_depth n > 1, whose children are columns of n rows),
// printed in round brackets. sequence_with_class also refers to a class.
#ifndef NOVRIC_MODEL_SEQUENCE_H_
#define NOVRIC_MODEL_SEQUENCE_H_

#include "model/scored_object.h"

class class_object;
class symbol;

// What a learned pattern or alignment was made as; none for the patterns of
// the corpus and the alignments of the search.
enum class pattern_kind {
  none = -1,
  basic = 1,
  abstract = 2,
  code = 3,
  sub_alignment = 4,
  composite_alignment = 5,
};

class sequence : public scored_object {
 public:
  // An empty pattern with the next sequence ID.
  explicit sequence(pattern_kind kind = pattern_kind::none);
  // A deep copy (children cloned in order) with every score and field
  // copied and the next sequence ID.
  sequence(sequence& source);

  // Always a plain sequence.
  tree_element* clone() override;
  // The round-bracket form: "(" children separated by blanks ")", then
  // "*frequency" in the modes sequence_frequencies and all_frequencies when
  // the frequency is not 1.
  void print(print_mode mode) override;
  // Writes "ID" and the ID to the report file.
  void print_ID() override;

  // True when the first symbol is a "<" of status ID.
  bool is_bracketed();

  // Of an alignment: the pattern that row stands for, the original pattern
  // of that row in its first column; null when there is none.
  sequence* row_pattern(int row);
  // Of an alignment: gives every row of every column the first original
  // pattern that the row names in any column (none when it names none).
  void spread_row_patterns();

  // Gives the pattern its identification symbols: brackets "<" ">" unless it
  // opens with an ID "<", the code symbol of class k (of a new class when k
  // is null) before its discrimination symbol, and that DS (named by the ID)
  // before its first non-ID symbol unless it has one. Files the pattern in
  // the class and returns the class. Defined in model/code_symbols.cc,
  // beside the code symbols it makes.
  class_object* add_ID_symbols(class_object* k);
  // A new one-row DS named by the pattern's ID, with status ID and bit cost
  // 8.0.
  symbol* make_discrimination_symbol();

  int sequence_depth = 1;
  // Where the search keeps its summary of this pattern (an index into
  // g_search.reference_summaries), -1 before it has one; the summary names
  // the pattern's ID, so a copy of the field is harmless.
  int summary_slot = -1;
  // The search's fingerprint of this alignment for the duplicate test, and
  // the stamp and length it was taken at (a stamp of -1: none yet).
  unsigned long long duplicate_fingerprint = 0;
  int fingerprint_stamp = -1;
  int fingerprint_length = -1;
  // Learning's digest of the names of this pattern's contents symbols, for
  // finding a stored pattern of the same contents, and the list version and
  // search stamp it was taken at (a stamp of -1: none yet). A copy
  // recomputes it: its list version starts again.
  unsigned long long contents_digest = 0;
  unsigned digest_version = 0;
  int digest_stamp = -1;
  int hit_node_ID = -1;  // the hit node the alignment was formed from
  double absolute_P = -1.0;
  double TC = 0.0;  // sum of the bit costs of all symbols of a pattern
  pattern_kind kind = pattern_kind::none;
};

class sequence_with_class : public sequence {
 public:
  explicit sequence_with_class(pattern_kind kind = pattern_kind::none) : sequence(kind) {}
  explicit sequence_with_class(sequence& source) : sequence(source) {}

  // The class the pattern belongs to; not owned.
  class_object* class_ref = nullptr;
};

// Sets the pattern's EC to the sum of the bit costs of its ID symbols and
// TC to the sum over all its symbols. Frequencies are not applied.
void compute_pattern_costs(sequence* pattern);

#endif  // NOVRIC_MODEL_SEQUENCE_H_
