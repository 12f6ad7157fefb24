/*
 * Sizes the leaf-slot tables from one row count, frees their storage, and deletes alignments the
 * slots still own, which must happen before release() drops the pointers.
 */
#include "search/hit_tables.h"

#include <algorithm>

#include "base/fatal.h"
#include "model/sequence.h"

namespace {

// The largest HIT_STRUCTURE_ROWS the tables are made for (some 24 MB of
// tables); a search never holds that many leaves.
constexpr int kMaxHitStructureRows = 1000000;

template <typename T>
void release_storage(std::vector<T>& table) {
  // Swapping with an empty temporary gives the capacity back, which clear() would keep.
  std::vector<T>().swap(table);
}

}  // namespace

void hit_tables::allocate(int hit_structure_rows) {
  const int rows = std::max(hit_structure_rows, 0);
  if (rows > kMaxHitStructureRows)
    fatal_error("HIT_STRUCTURE_ROWS is too large for the hit structure tables");
  // These are placeholders until reset_hit_structure() writes each slot's own number.
  leaf_index.assign(rows, -1);
  leaf_array.assign(rows, nullptr);
  leaf_cd.assign(rows, 0.0);
  // Rounds down, so 5 rows give 2 entries.
  half_list.assign(rows / 2, nullptr);
  leaf_alignment.assign(rows, nullptr);
  slot_wanted.assign(rows, 0);
  hit_node_array.assign(HIT_NODE_ARRAY_SIZE, {nullptr, nullptr});
}

void hit_tables::release() {
  release_storage(leaf_index);
  release_storage(leaf_array);
  release_storage(leaf_cd);
  release_storage(half_list);
  release_storage(leaf_alignment);
  release_storage(hit_node_array);
  release_storage(sort_keys);
  release_storage(slot_wanted);
  purge = purge_work();
  arena = hit_arena();
}

void hit_tables::destroy_owned_alignments() {
  if (!leaf_alignments_owned) return;
  for (sequence* a : leaf_alignment) delete a;
  // The deleted pointers stay in leaf_alignment; clearing the flag stops a second call from
  // deleting them again.
  leaf_alignments_owned = false;
}
