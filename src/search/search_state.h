// The alignment search's shared state: the alphabets and their sizes, the
// work tables of the hit structure and of the selection, the search's
// progress and its current New pattern. The learning pass allocates the
// tables at its start and releases them at its end.
#ifndef NOVRIC_SEARCH_SEARCH_STATE_H_
#define NOVRIC_SEARCH_SEARCH_STATE_H_

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/table_limits.h"
#include "search/hit_tables.h"
#include "search/search_options.h"

struct child_link;
class symbol;

// What the matching through class references reads of one pattern: each
// reference (a "<" of status CNT, one or more CCS, a ">" of status CNT) and
// the CCSs that stand before the pattern's first DS.
struct reference_summary {
  struct reference {
    child_link* opening = nullptr;  // the link of the "<"
    std::vector<symbol*> classes;   // the CCSs inside it, in order
  };
  // The types stamp, the pattern's ID and its list version when it was
  // summarised.
  int types_stamp = -1;
  int pattern_ID = -1;
  unsigned version = ~0u;
  std::vector<reference> references;
  std::vector<symbol*> leading_classes;
  // The pattern opens with a "<" of status ID (sequence::is_bracketed()).
  bool bracketed = false;
  // One bit per name number modulo 256 for each symbol of the pattern: a
  // symbol whose bit is clear matches no symbol of it.
  std::array<std::uint64_t, 4> name_bits{};
  // The pattern's symbols ordered by name number, then by position: the
  // symbols of one name, in the pattern's order, are a run of it.
  struct named_symbol {
    int name = 0;
    int position = 0;
    symbol* s = nullptr;
  };
  std::vector<named_symbol> by_name;
  // The list version of the pattern the name bits were read from.
  unsigned names_version = ~0u;
  // The pattern's contents (CNT) symbols in order, with the types stamp and
  // the list version they were read at.
  std::vector<const symbol*> contents;
  int contents_stamp = -1;
  unsigned contents_version = ~0u;
};
class group;
class hit_node;
class sequence;
class symbol;

// The targets of one list (Old, or the alignments kept) ordered by what a
// driving pattern that opens with a bracket can meet in them: the targets
// that are not bracketed, which are matched symbol by symbol, and the
// bracketed ones by the names of their leading class symbols and of the
// class symbols of their references (reference_summary). Each lists the
// targets' positions in the list, ascending. It holds while the list only
// grows at its end and the symbols' types stand (types_stamp); a member
// whose own list has changed since it was read is listed in changed, as a
// target to match whatever it holds.
struct target_index {
  const group* list = nullptr;
  int list_ID = -1;
  unsigned reshape_version = ~0u;
  int types_stamp = -1;
  // The link of the last member read; null when none was.
  child_link* last_link = nullptr;
  // The members in list order, with their list versions when last seen.
  std::vector<sequence*> members;
  std::vector<unsigned> versions;
  std::vector<int> plain;
  std::unordered_map<int, std::vector<int>> by_leading_class;
  std::unordered_map<int, std::vector<int>> by_referenced_class;
  std::vector<int> changed;
  // At least as many as the most symbols of a member.
  int most_symbols = 0;
};

// Rows and columns of the selection table; lifted, it grows as it needs.
constexpr int SELECTION_TABLE_SIZE = 200;
// Entries of the table of the hit sequence being unified at the start; it
// grows to the longest chain when the limits are lifted.
constexpr int HIT_SEQUENCE_SIZE = 100;

// One hit of the hit sequence being unified.
struct hit_sequence_entry {
  hit_node* node = nullptr;
  symbol* column = nullptr;  // the column made for the hit
};

// What the complete test of the re-parse reads of the New pattern, gathered
// once in each make_alignments() (the patterns stand as they are while
// alignments are formed): its symbols, and how many contents (CNT) symbols
// stand before each position (one entry more than the symbols).
struct pattern_contents {
  const sequence* pattern = nullptr;
  std::vector<const symbol*> symbols;
  std::vector<int> contents_before;
};

// The longest span between hit symbols that has a scaling factor.
constexpr int MAX_SCALED_SPAN = 100;

struct search_state {
  // The limits of the search's tables and the search's parameters, set by
  // the learning pass.
  table_limits limits;
  search_options options;

  // The summaries of the patterns matched while one New pattern is parsed:
  // in its windows and cycles the patterns change only by growing, which a
  // summary notices by the pattern's length.
  // Each summary on its own, so that it stays where it is while others are
  // added.
  std::vector<std::unique_ptr<reference_summary>> reference_summaries;
  // Summaries of an earlier stamp are made again when asked for.
  int summary_stamp = 0;
  // Raised whenever the symbols' types and statuses are set anew; what was
  // read of them under an earlier value is read again. Between two such
  // points no symbol of a pattern changes its type or status in place.
  int types_stamp = 0;

  // The indexes of Old and of the alignments kept, for the cycles after the
  // first.
  target_index old_targets;
  target_index kept_targets;

  // scaling_factors[span] for spans 1 to MAX_SCALED_SPAN; entry 0 unused.
  std::array<double, MAX_SCALED_SPAN + 1> scaling_factors = {};

  // Symbol types of the corpus (one symbol per distinct name, in byte
  // order); built once by set_up_alphabet().
  std::unique_ptr<group> alphabet;
  // The same for Old after learning.
  std::unique_ptr<group> current_alphabet;

  // The work tables of the hit structure.
  hit_tables hits;

  // symbol_selection_array[k][p]: the k-th best alignment matching the
  // symbol at position p of the current New pattern.
  std::vector<std::vector<sequence*>> symbol_selection_array;

  // The New pattern being parsed and, in learning mode, its stored copy in
  // Old.
  sequence* current_new_pattern = nullptr;
  sequence* stored_new_pattern = nullptr;
  // Position of the search window in current_new_pattern; null before the
  // first symbol.
  child_link* window_cursor = nullptr;

  // True when the first cycle of the current window moved window_cursor
  // (some target was matched symbol by symbol).
  bool window_cursor_moved = false;

  // Scores and counts of the current window and cycle.
  int formed_count = 0;
  double best_score = 0.0;
  sequence* best_alignment = nullptr;
  int best_cycle = 0;
  int final_alignment_count = 0;

  // --- Hit structure and forming of alignments (search/hit_*.cc,
  // search/forming.cc) ---
  // The (driving, target) pair of the hits being added, and whether it was
  // matched before another pair in the same hit structure. While a pair is
  // matched for the first time its root children are the last ones of the
  // root's list, so attach_hit() need not look at the others.
  std::pair<sequence*, sequence*> current_pair{nullptr, nullptr};
  bool current_pair_recurs = false;
  std::set<std::pair<sequence*, sequence*>> matched_pairs;
  // The hit sequence being unified: entry 0 is the root's child, entry
  // hit_sequence_length - 1 the leaf.
  std::vector<hit_sequence_entry> hit_sequence = std::vector<hit_sequence_entry>(HIT_SEQUENCE_SIZE);
  int hit_sequence_length = 0;
  // The New pattern as the complete test reads it in the current
  // make_alignments(); forgotten (its pattern set to null) when it starts.
  pattern_contents new_pattern_contents;
};

extern search_state g_search;

// Makes the work tables of the hit structure for hit_structure_rows leaf
// slots (below 0: none; half as many in half_list) and the selection table.
// More than 1000000 slots is fatal.
void allocate_search_tables(int hit_structure_rows);

// Releases the work tables made by allocate_search_tables().
void release_search_tables();

// Releases the alphabets and the work tables and returns the state to its
// start values.
void reset_search_state();

#endif  // NOVRIC_SEARCH_SEARCH_STATE_H_
