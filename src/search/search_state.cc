#include "search/search_state.h"

#include <algorithm>

#include "base/fatal.h"
#include "model/group.h"
#include "model/sequence.h"

search_state g_search;

namespace {

// The largest HIT_STRUCTURE_ROWS the tables are made for (some 24 MB of
// tables); a search never holds that many leaves.
constexpr int kMaxHitStructureRows = 1000000;

template <typename T>
void release(std::vector<T>& table) {
  std::vector<T>().swap(table);
}

}  // namespace

void allocate_search_tables(int hit_structure_rows) {
  const int rows = std::max(hit_structure_rows, 0);
  if (rows > kMaxHitStructureRows)
    fatal_error("HIT_STRUCTURE_ROWS is too large for the hit structure tables");
  search_state& s = g_search;
  s.leaf_index.assign(rows, -1);
  s.leaf_array.assign(rows, nullptr);
  s.leaf_cd.assign(rows, 0.0);
  s.half_list.assign(rows / 2, nullptr);
  s.leaf_alignment.assign(rows, nullptr);
  s.hit_node_array.assign(HIT_NODE_ARRAY_SIZE, {nullptr, nullptr});
  s.symbol_selection_array.assign(SELECTION_TABLE_SIZE,
                                  std::vector<sequence*>(SELECTION_TABLE_SIZE, nullptr));
}

void release_search_tables() {
  search_state& s = g_search;
  release(s.leaf_index);
  release(s.leaf_array);
  release(s.leaf_cd);
  release(s.half_list);
  release(s.leaf_alignment);
  release(s.hit_node_array);
  release(s.symbol_selection_array);
}

void reset_search_state() {
  if (g_search.leaf_alignments_owned) {
    for (sequence* a : g_search.leaf_alignment) delete a;
  }
  delete g_search.alphabet;
  delete g_search.current_alphabet;
  g_search = search_state();
}
