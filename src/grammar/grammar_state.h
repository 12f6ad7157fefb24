// The grammar subsystem's shared state: the grammar counter, the corpus
// counts of the learning pass, the counts of the re-parse and the tables of
// the probabilities.
#ifndef NOVRIC_GRAMMAR_GRAMMAR_STATE_H_
#define NOVRIC_GRAMMAR_GRAMMAR_STATE_H_

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/table_limits.h"
#include "model/parameters.h"

class sequence;
class symbol;

// One entry of the re-parse's counts: an Old pattern or a symbol type.
template <typename T>
struct usage_count {
  T* counted = nullptr;
  int total = 0;    // summed over the New patterns parsed so far
  int best = 0;     // the largest count in one alignment of the current New pattern
  int current = 0;  // the count in the alignment being examined
};

// The counts of the re-parse, in the order of Old and of the alphabet of
// Old, with their look-ups (a pattern by identity, a type by name).
struct usage_tables {
  std::vector<usage_count<sequence>> patterns;
  std::unordered_map<const sequence*, int> pattern_index;
  std::vector<usage_count<symbol>> symbol_types;
  std::unordered_map<std::string, int> symbol_type_index;
};

// One competing alignment of the current New pattern, with its relative
// probability.
struct best_alignment_entry {
  sequence* alignment = nullptr;
  double relative_P = 0.0;
  bool printed = false;
};

// What the grammars and the probabilities read of the run's parameters.
struct grammar_options {
  int FULL_ALIGNMENT_LIMIT = 0;  // full alignments of a New pattern used
  int GRAMMAR_LIMIT = 0;         // grammars kept in the beam
  bool VERBOSE = false;          // report discarded duplicate alignments
};

// The grammars' share of the parameters.
grammar_options grammar_options_of(const parameter_values& p);

struct grammar_state {
  // The limits of the probability tables and the grammars' parameters, set
  // by the learning pass.
  table_limits limits;
  grammar_options options;

  // Every grammar made or copied takes the current value as its ID.
  int next_grammar_id = 1;

  // Symbols (each occurrence once, whatever the pattern's frequency) and
  // patterns of New and Old at the start of the learning pass.
  int new_symbol_count = 0;
  int old_symbol_count = 0;
  int new_pattern_count = 0;
  int old_pattern_count = 0;

  // The counts of the re-parse; empty outside it.
  usage_tables counts;

  // The alignments whose probabilities were computed last, the best first.
  std::vector<best_alignment_entry> best_alignments;
};

extern grammar_state g_grammar;

// Returns the state to its start values.
void reset_grammar_state();

#endif  // NOVRIC_GRAMMAR_GRAMMAR_STATE_H_
