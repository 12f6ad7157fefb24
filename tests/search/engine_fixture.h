// Test support for the alignment engine: a corpus marked and costed by the
// learning pass's own steps, the hit structure tables, and small drivers
// that match pairs of patterns and form alignments the way a search cycle
// does. Use inside a report_capture, which releases everything.
#ifndef NOVRIC_TESTS_SEARCH_ENGINE_FIXTURE_H_
#define NOVRIC_TESTS_SEARCH_ENGINE_FIXTURE_H_

#include <string>
#include <utility>
#include <vector>

#include "search/forming.h"
#include "support/test_corpus.h"

class sequence;

// Parameters the engine tests start from: COST_FACTOR 1, 1000 slots,
// FAIL_SCORE -100, hit gaps and MAX_NEW_GAP 10, WINDOW_SIZE 100; everything
// else 0.
void set_engine_defaults();

// Loads the corpus text and prepares it as the learning pass does before
// parsing: ID symbols, types and costs (first pass), the Old patterns' costs
// and the scaling factors. Allocates the hit structure tables for
// HIT_STRUCTURE_ROWS, makes New's first pattern the current New pattern,
// and starts cycle 1. The corpus lives as long as what is returned.
[[nodiscard]] test_corpus prepare_engine(const std::string& corpus);

// Starts a new cycle: a fresh hit structure, and the progress label's cycle
// set to cycle.
void start_cycle(int cycle);

// Matches each (driving, target) pair in order on the current structure, as
// in cycle number cycle: through their class references when both open with
// an ID "<", else symbol by symbol from the first driving symbol.
void match_pairs(int cycle, const std::vector<std::pair<sequence*, sequence*>>& pairs);

// Sorts the leaves and forms an alignment from every leaf whose CD is above
// FAIL_SCORE, in leaf order. Answers the alignments formed; they belong to
// their slots until keep_alignments().
std::vector<sequence*> form_alignments(const forming_options& options = {});

// Moves the alignments into current_alignments_from_parsing, which then owns
// them, and frees their slots.
void keep_alignments(const std::vector<sequence*>& alignments);

// One whole cycle: start_cycle, match_pairs, form_alignments and
// keep_alignments. Answers the alignments formed, in leaf order.
std::vector<sequence*> run_cycle(int cycle,
                                 const std::vector<std::pair<sequence*, sequence*>>& pairs);

// The first alignment of list whose row r comes from pattern, or null.
sequence* with_row_pattern(const std::vector<sequence*>& list, int r, sequence* pattern);

// A corpus of one New pattern, two clauses and a sentence of two class
// references, with its own ID marks: Old 0 is "< %N 1 j k >", Old 1
// "< %V 2 m n >" and Old 2 "< %S 3 < %N > < %V > >". %N, %V and %S are class
// symbols (CCS); 1, 2 and 3 are discrimination symbols.
extern const char* const kSentenceCorpus;

// The leaves in leaf_index order, each as the path from the root's child:
// "name d_pos:t_pos" for every node, separated by blanks; leaves separated
// by " | ".
std::string leaves_text();

// The column names of an alignment (or symbols of a pattern), separated by
// blanks.
std::string names_of(sequence* s);

// Row r of an alignment: for each column the name of the row's symbol, or
// "-" when it holds none, separated by blanks.
std::string row_text(sequence* alignment, int r);

// The statuses of an alignment's columns as "I" (ID), "C" (CNT) or "?".
std::string column_statuses(sequence* alignment);

// The bit cost of the symbol type of that name.
double cost(const char* name);

// The scaling factor of a span.
double factor(int span);

#endif  // NOVRIC_TESTS_SEARCH_ENGINE_FIXTURE_H_
