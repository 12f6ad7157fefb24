// The fixed work tables of the system: each with the number of entries it
// holds and the message that ends the run when one more is asked of it.
// Without --no-limits every table stands at its size; with it they are
// lifted, and each grows as it needs. The driver makes one table_limits
// from the command line and hands it to the places that make the tables.
#ifndef NOVRIC_BASE_TABLE_LIMITS_H_
#define NOVRIC_BASE_TABLE_LIMITS_H_

enum class fixed_table {
  corpus_text,            // characters of the corpus text
  key_entries,            // entries of the KEY section
  sorted_names,           // children sorted by name (the alphabets)
  frequency_entries,      // symbol types whose frequencies are counted
  code_names,             // code symbols of one type renamed in a grammar
  hit_nodes,              // nodes made while one hit is attached
  fit_sequence,           // symbols of a New pattern taken by learning
  hit_chain,              // hits of the hit sequence being unified
  search_columns,         // symbols of a pattern or columns of an alignment searched
  kept_rows,              // KEEP_ROWS: alignments kept per New symbol
  alignment_rows,         // rows of an alignment formed in the search
  drawing_rows,           // rows of a horizontal drawing
  drawing_lines,          // lines of the horizontal drawing's grids
  drawing_columns,        // columns of a horizontal drawing
  vertical_line,          // characters of a line of a vertical drawing
  sub_alignments,         // sub-alignments found in one alignment
  original_patterns,      // rows of an alignment that learning cuts
  best_alignments,        // competing alignments of one New pattern
  modified_alignments,    // alignments edited for the probabilities
  patterns_in_sequences,  // Old patterns the competing alignments imply
  symbols_in_alignments,  // symbol names the competing alignments imply
  symbols_of_sequence,    // symbol names of one competing alignment
  redundant_rows,         // rows of one alignment checked for redundancy
  redundant_columns,      // columns of one alignment checked for redundancy
  rebuilt_columns,        // columns of an alignment rebuilt without its redundant rows
};

class table_limits {
 public:
  // The specified limits; lifted == true for --no-limits. Lifted, the
  // nodes made for one hit may be bounded still: max_hit_nodes above 0 is
  // the most they may number (--max-hit-nodes), 0 leaves them unbounded.
  table_limits() = default;
  explicit table_limits(bool lifted, long long max_hit_nodes = 0)
      : lifted_(lifted), max_hit_nodes_(max_hit_nodes) {}

  // True when the tables grow instead of ending the run.
  bool lifted() const { return lifted_; }
  // The bound of the hit nodes of one hit when lifted, 0 for none.
  long long max_hit_nodes() const { return max_hit_nodes_; }

  // How many entries table holds at its specified size.
  static int capacity(fixed_table table);
  // The message that ends the run when the table is full.
  static const char* message(fixed_table table);

  // True when count entries fit in table: always when lifted, but for the
  // hit nodes of one hit under a bound.
  bool fits(fixed_table table, long long count) const {
    if (lifted_)
      return table != fixed_table::hit_nodes || max_hit_nodes_ == 0 || count <= max_hit_nodes_;
    return count <= capacity(table);
  }
  // Ends the run with table's message when count entries do not fit.
  void check(fixed_table table, long long count) const;

 private:
  bool lifted_ = false;
  long long max_hit_nodes_ = 0;
};

#endif  // NOVRIC_BASE_TABLE_LIMITS_H_
