/*
 * Keeps the capacities and overflow messages of the fixed work tables in one constant array,
 * indexed by the value of fixed_table. A compile-time check ties the order of the rows to the
 * enum, so capacity() and message() can index without searching. At run time check() asks fits()
 * about a count and, when the answer is no, ends the run through fatal_error() with that table's
 * message.
 */
#include "base/table_limits.h"

#include "base/fatal.h"

namespace {

// The message goes to fatal_error() unchanged, so its tabs and spacing reach the report exactly as
// written in the row.
struct table_row {
  fixed_table table;
  int capacity;
  const char* message;
};

// One row per table, in the order of fixed_table.
constexpr table_row kTables[] = {
    {fixed_table::corpus_text, 5000, "Array overflow in 'in_syntax'"},
    {fixed_table::key_entries, 999, "Overflow of key_array[] in read_key"},
    {fixed_table::sorted_names, 999, "Array overflow in sort_by_name"},
    {fixed_table::frequency_entries, 999, "sfe_array[] is too small"},
    {fixed_table::code_names, 1000,
     "Overflow of names_array[] in \t\t\t\tgrammar::tidy_up_code_symbols()"},
    {fixed_table::hit_nodes, 9999, "hit_node_array[] is too small."},
    {fixed_table::fit_sequence, 99, "len_fit_seq too long in combination"},
    {fixed_table::hit_chain, 99, "Chain of hit_nodes is too long in unify_best"},
    {fixed_table::search_columns, 199, "MCOLS is too small."},
    {fixed_table::kept_rows, 200, "keep_rows too large"},
    {fixed_table::alignment_rows, 49, "Too many rows in alignment in unify_best"},
    {fixed_table::drawing_rows, 20, "Too many rows in alignment"},
    {fixed_table::drawing_lines, 25, "write_al_chars[][] has too few rows."},
    {fixed_table::drawing_columns, 199, "max_alignment_length has been exceeded"},
    {fixed_table::vertical_line, 98, "Line is too long in write_alignment_vertical()"},
    {fixed_table::sub_alignments, 99, "Overflow of sar_array[]"},
    {fixed_table::original_patterns, 99, "original_patterns_array[] is too small."},
    {fixed_table::best_alignments, 99, "best_alignments[] too small."},
    {fixed_table::modified_alignments, 99, "modified_alignments[] is too small"},
    {fixed_table::patterns_in_sequences, 99, "patterns_in_sequences[] \t\t\t\t\tis too small"},
    {fixed_table::symbols_in_alignments, 99, "symbols_in_alingments[] \t\t\t\t\tis too small"},
    {fixed_table::symbols_of_sequence, 100,
     "symbol_array[] is too small in \t\t\t\tget_next_symbol_from_sequence"},
    {fixed_table::redundant_rows, 99,
     "redundant_rows_array[] is too small in \tcheck_for_redundant_rows"},
    {fixed_table::redundant_columns, 999,
     "new_alignment_array[] is too short in \t\tcheck_for_redundant_row"},
    {fixed_table::rebuilt_columns, 1000, "col1 is too large in \t\t\t\tcheck_for_redundant_rows"},
};

// Row i must hold the enumerator with value i, and the rows must end at rebuilt_columns: its value
// is 24, so 25 rows are needed. Swapped, missing or extra rows give false. The end test names the
// last enumerator, so it has to move along when one is added after it.
constexpr bool rows_in_order() {
  int i = 0;
  for (const table_row& row : kTables) {
    if (static_cast<int>(row.table) != i++) return false;
  }
  return i == static_cast<int>(fixed_table::rebuilt_columns) + 1;
}
static_assert(rows_in_order(), "one row per table, in the order of fixed_table");

// Has no bounds test, so the argument must be an enumerator that has a row.
const table_row& row_of(fixed_table table) { return kTables[static_cast<int>(table)]; }

}  // namespace

int table_limits::capacity(fixed_table table) { return row_of(table).capacity; }

const char* table_limits::message(fixed_table table) { return row_of(table).message; }

// count is wider than int, so a total above 2147483647 can be tested without wrapping.
void table_limits::check(fixed_table table, long long count) const {
  if (!fits(table, count)) fatal_error(message(table));
}
