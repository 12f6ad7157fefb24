// The learning subsystem's shared state: the class carried from one stretch of an alignment to the
// next, and the work tables of the extraction of one alignment.
#ifndef NOVRIC_LEARNING_LEARNING_STATE_H_
#define NOVRIC_LEARNING_LEARNING_STATE_H_

#include <vector>

#include "base/table_limits.h"

class class_object;
class sequence;
class symbol;

// Entries of the table of sub-alignments found in one alignment at the
// start; at most one fewer are used unless the limits are lifted, when the
// table grows.
constexpr int SAR_ARRAY_SIZE = 100;
// Rows of an alignment that can be cut into sub-alignments, plus one, at the
// start; the tables grow to an alignment's rows when the limits are lifted.
constexpr int ORIGINAL_PATTERNS_ARRAY_SIZE = 100;

// One matched stretch of an alignment: where it begins and ends among the
// alignment's columns, and its first and last symbols in the New and the
// Old pattern.
struct sub_alignment_record {
  symbol* first_column = nullptr;
  symbol* last_column = nullptr;  // the last one holding an Old contents symbol
  symbol* new_first = nullptr;
  symbol* new_last = nullptr;
  symbol* old_first = nullptr;
  symbol* old_last = nullptr;
};

struct learning_state {
  // The limits of the extraction's tables, set by the learning pass.
  table_limits limits;

  // The class of the latest basic pattern made, or of the class reference
  // an unmatched stretch turned out to be; null before each matched stretch
  // and before the tails of an alignment.
  class_object* current_class_reference = nullptr;

  // The sub-alignments found in the alignment being extracted, in order.
  std::vector<sub_alignment_record> sar_array = std::vector<sub_alignment_record>(SAR_ARRAY_SIZE);
  int sar_count = 0;

  // Per row of the alignment being cut: the row's original pattern when it
  // takes part in the stretch, and whether an existing alignment's row has
  // been paired with it.
  std::vector<sequence*> original_patterns_array =
      std::vector<sequence*>(ORIGINAL_PATTERNS_ARRAY_SIZE, nullptr);
  std::vector<bool> row_paired = std::vector<bool>(ORIGINAL_PATTERNS_ARRAY_SIZE, false);
};

extern learning_state g_learning;

// Returns the state to its start values.
void reset_learning_state();

#endif  // NOVRIC_LEARNING_LEARNING_STATE_H_
