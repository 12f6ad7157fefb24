/*
 * Defines the shared search state and manages its tables' lifetime.
 */
#include "search/search_state.h"

#include "model/group.h"
#include "model/sequence.h"

search_state g_search;

void allocate_search_tables(int hit_structure_rows) {
  search_state& s = g_search;
  s.hits.allocate(hit_structure_rows);
  s.symbol_selection_array.assign(SELECTION_TABLE_SIZE,
                                  std::vector<sequence*>(SELECTION_TABLE_SIZE, nullptr));
}

void release_search_tables() {
  search_state& s = g_search;
  s.hits.release();
  // Swapping with an empty temporary gives up the capacity too, which clear() would keep.
  std::vector<std::vector<sequence*>>().swap(s.symbol_selection_array);
}

void reset_search_state() {
  // Must precede the assignment, which overwrites the hits that lead to these alignments.
  g_search.hits.destroy_owned_alignments();
  g_search = search_state();
}
