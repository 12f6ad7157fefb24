#include "search/hit_pruning.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "base/fatal.h"
#include "base/progress.h"
#include "base/run_state.h"
#include "model/global_objects.h"
#include "model/hit_node.h"
#include "search/search_state.h"

// Used in this file only.

// choose_worst_leaves(), then the report of the number of leaves and the
// time taken.
static void find_worst_leaf_nodes();

// Fills half_list with fe_sort / 2 leaves of the lowest CD, chosen in one
// pass over the leaves in leaf_index order that keeps the list's current
// maximum: a later leaf replaces that maximum when its CD is lower. The
// maximum never falls below FAIL_SCORE, and the first of equal maxima is
// the one replaced. Fatal for fewer than two leaves. Writes nothing.
static void choose_worst_leaves();

namespace {

// The processor-time clock in milliseconds; the report turns its ticks into
// seconds by multiplying by 0.001.
long long processor_ticks() {
  constexpr std::clock_t kClocksPerTick = CLOCKS_PER_SEC >= 1000 ? CLOCKS_PER_SEC / 1000 : 1;
  return static_cast<long long>(std::clock() / kClocksPerTick);
}

// The slot of the leaf at position in leaf order.
int leaf_slot_in_order(int position) {
  search_state& s = g_search;
  const int slot = s.hits.leaf_index[position];
  if (s.hits.leaf_array[slot] == nullptr)
    fatal_error("NIL value for h_node1 \t\tin find_worst_leaf_nodes");
  return slot;
}

// The positions of half_list in a binary heap by their leaves' CDs: the top
// is the greatest CD, the first position among equal ones. A position whose
// CD is not a number never counts as the maximum and is left out.
class worst_leaf_heap {
 public:
  explicit worst_leaf_heap(int positions) : cd_(positions), slot_(positions, -1) {
    heap_.reserve(positions);
  }

  // Gives position the CD cd, in the heap or out of it.
  void set(int position, double cd) {
    if (slot_[position] >= 0) remove(position);
    cd_[position] = cd;
    if (std::isnan(cd)) return;
    slot_[position] = static_cast<int>(heap_.size());
    heap_.push_back(position);
    sift_up(slot_[position]);
  }

  bool empty() const { return heap_.empty(); }
  int top_position() const { return heap_.front(); }
  double top_cd() const { return cd_[heap_.front()]; }

 private:
  bool above(int a, int b) const { return cd_[a] > cd_[b] || (cd_[a] == cd_[b] && a < b); }

  void place(int at, int position) {
    heap_[at] = position;
    slot_[position] = at;
  }

  void remove(int position) {
    const int at = slot_[position];
    const int last = heap_.back();
    heap_.pop_back();
    slot_[position] = -1;
    if (at == static_cast<int>(heap_.size())) return;
    place(at, last);
    sift_up(at);
    sift_down(slot_[last]);
  }

  void sift_up(int at) {
    const int position = heap_[at];
    while (at > 0) {
      const int parent = (at - 1) / 2;
      if (!above(position, heap_[parent])) break;
      place(at, heap_[parent]);
      at = parent;
    }
    place(at, position);
  }

  void sift_down(int at) {
    const int size = static_cast<int>(heap_.size());
    const int position = heap_[at];
    for (;;) {
      int child = 2 * at + 1;
      if (child >= size) break;
      if (child + 1 < size && above(heap_[child + 1], heap_[child])) ++child;
      if (!above(heap_[child], position)) break;
      place(at, heap_[child]);
      at = child;
    }
    place(at, position);
  }

  std::vector<double> cd_;
  std::vector<int> slot_;  // index in heap_, -1 when out of it
  std::vector<int> heap_;
};

// Removes the leaves of half_list and every ancestor left without children,
// up to but not including hit_root. The lists of the surviving parents are
// rebuilt once each, so the cost does not grow with the number of removals
// per list.
void remove_listed_leaves() {
  search_state& s = g_search;
  hit_node* root = g_objects.hit_root;
  // Every node that lost a child counts the children it has left; a removed
  // node (a listed leaf, or an ancestor that lost all its children) stands
  // at 0 and is destroyed with its parent.
  std::vector<hit_node*> rebuilt;
  for (int i = 0; i < s.hits.half_fe_sort; ++i) {
    hit_node* h = s.hits.half_list[i];
    if (h == nullptr) fatal_error("NIL value for h_node in \t\tpurge_hit_structure");
    s.hits.leaf_array[h->leaf_slot] = nullptr;
    h->leaf_slot = -1;
    h->children_left = 0;
    while (h != root) {
      hit_node* parent = h->parent;
      if (parent->children_left < 0) {
        parent->children_left = parent->child_count();
        rebuilt.push_back(parent);
      }
      if (--parent->children_left > 0) break;
      h = parent;
    }
  }
  // Only the nodes that keep children (and the root) rebuild their lists;
  // the others go with them. They are chosen before anything is destroyed.
  std::erase_if(rebuilt,
                [root](hit_node* node) { return node->children_left == 0 && node != root; });
  std::vector<hit_node*> kept;
  std::vector<hit_node*> removed;
  for (hit_node* node : rebuilt) {
    kept.clear();
    removed.clear();
    for (hit_node* child : node->children<hit_node>()) {
      (child->children_left == 0 ? removed : kept).push_back(child);
    }
    node->unlink_all_children();
    for (hit_node* child : kept) node->add_child(child);
    for (hit_node* child : removed) delete child;
    node->children_left = -1;
  }
}

// Occupied slots first, then free ones, each in ascending order.
void rebuild_leaf_index() {
  search_state& s = g_search;
  const int slots = static_cast<int>(s.hits.leaf_array.size());
  int next = 0;
  for (int slot = 0; slot < slots; ++slot)
    if (s.hits.leaf_array[slot] != nullptr) s.hits.leaf_index[next++] = slot;
  s.hits.fe_sort = next;
  for (int slot = 0; slot < slots; ++slot)
    if (s.hits.leaf_array[slot] == nullptr) s.hits.leaf_index[next++] = slot;
}

}  // namespace

void purge_hit_structure() {
  search_state& s = g_search;
  FILE* out = report();
  const int start = s.hits.fe_sort;
  ++s.hits.purges;
  std::fprintf(out, "PURGING OF HIT_STRUCTURE (");
  print_progress_label();
  std::fprintf(out, "%s%d%s", ")\n\nValue of fe_sort at start = ", start, "\n\n");
  find_worst_leaf_nodes();
  remove_listed_leaves();
  for (int i = 0; i < s.hits.half_fe_sort; ++i) s.hits.half_list[i] = nullptr;
  rebuild_leaf_index();
  std::fprintf(out, "%s%d%s%1.2f%s", "Value of fe_sort at end = ", s.hits.fe_sort,
               "\n\nCurrent value of fe_sort is ", static_cast<double>(s.hits.fe_sort) / start,
               " of value before purging\n\n");
  std::fprintf(out, "PURGE IS COMPLETED (");
  print_progress_label();
  std::fprintf(out, ")\n\n");
}

void find_worst_leaf_nodes() {
  const long long started = processor_ticks();
  choose_worst_leaves();
  const double time = static_cast<double>(processor_ticks() - started) * 0.001;
  const search_state& s = g_search;
  FILE* out = report();
  std::fprintf(out, "Finding worst leaf nodes started and finished.\n(");
  print_progress_label();
  std::fprintf(out, "%s%d%s%g%s%g%s", ")\n\nNumber of items = ", s.hits.fe_sort,
               ",\nSifting time = ", time,
               " seconds,\nSifting time per item = ", time / s.hits.fe_sort, " seconds\n\n");
}

void choose_worst_leaves() {
  search_state& s = g_search;
  s.hits.half_fe_sort = s.hits.fe_sort / 2;
  if (s.hits.half_fe_sort < 1) {
    const int rows = g_search.options.HIT_STRUCTURE_ROWS;
    fatal_error("Too few entries in half_list[]",
                "HIT_STRUCTURE_ROWS is " + std::to_string(rows) +
                    (rows == 0 ? " (left out of the parameters file)" : "") +
                    ": the hit structure needs at least 3 leaf slots; raise it, such as to 1000");
  }
  if (s.hits.half_fe_sort > static_cast<int>(s.hits.half_list.size()))
    fatal_error("Anomalous value for half_fe_sort in find_mid");

  const double fail_score = g_search.options.FAIL_SCORE;
  double top = fail_score;
  int top_position = 0;
  worst_leaf_heap entries(s.hits.half_fe_sort);
  for (int position = 0; position < s.hits.half_fe_sort; ++position) {
    const int slot = leaf_slot_in_order(position);
    const double cd = s.hits.leaf_cd[slot];
    s.hits.half_list[position] = s.hits.leaf_array[slot];
    if (cd > top) {
      top = cd;
      top_position = position;
    }
    entries.set(position, cd);
  }
  for (int position = s.hits.half_fe_sort; position < s.hits.fe_sort; ++position) {
    const int slot = leaf_slot_in_order(position);
    const double cd = s.hits.leaf_cd[slot];
    if (!(cd < top)) continue;
    s.hits.half_list[top_position] = s.hits.leaf_array[slot];
    entries.set(top_position, cd);
    // The maximum found by scanning the list from its start for CDs above
    // FAIL_SCORE; without any, top_position stays where it was.
    top = fail_score;
    if (!entries.empty() && entries.top_cd() > fail_score) {
      top = entries.top_cd();
      top_position = entries.top_position();
    }
  }
}
