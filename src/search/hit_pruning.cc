#include "search/hit_pruning.h"

#include <algorithm>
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

// choose_worst_leaves(), then (but under --brief) the report of the number
// of leaves and the time taken.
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

using heap_entry = purge_work::heap_entry;

// The order of the heap of the list's entries: a stands above b when its CD
// is greater, or equal with an earlier position.
bool above(const heap_entry& a, const heap_entry& b) {
  return a.cd > b.cd || (a.cd == b.cd && a.position < b.position);
}

// Moves the entry at index down the heap to its place.
void sift_down(std::vector<heap_entry>& heap, std::size_t index) {
  const std::size_t size = heap.size();
  const heap_entry entry = heap[index];
  for (;;) {
    std::size_t child = 2 * index + 1;
    if (child >= size) break;
    if (child + 1 < size && above(heap[child + 1], heap[child])) ++child;
    if (!above(heap[child], entry)) break;
    heap[index] = heap[child];
    index = child;
  }
  heap[index] = entry;
}

// The pass itself, with the list's maximum kept in a heap of the entries
// above fail_score (a CD that is not a number is never the maximum and
// stays out): chosen[p] is the leaf at list position p.
void select_by_heap(std::span<const double> cds, double fail_score, purge_work& work,
                    std::vector<int>& chosen) {
  const int half = static_cast<int>(cds.size() / 2);
  std::vector<heap_entry>& heap = work.heap;
  heap.clear();
  chosen.resize(half);
  for (int position = 0; position < half; ++position) {
    chosen[position] = position;
    if (cds[position] > fail_score) heap.push_back({cds[position], position});
  }
  for (std::size_t i = heap.size() / 2; i-- > 0;) sift_down(heap, i);
  double top = heap.empty() ? fail_score : heap.front().cd;
  int top_position = heap.empty() ? 0 : heap.front().position;
  for (int leaf = half; leaf < static_cast<int>(cds.size()); ++leaf) {
    const double cd = cds[leaf];
    if (!(cd < top)) continue;
    chosen[top_position] = leaf;
    // While the heap holds an entry, the one replaced is its top.
    if (!heap.empty()) {
      if (cd > fail_score) {
        heap.front() = {cd, top_position};
      } else {
        heap.front() = heap.back();
        heap.pop_back();
      }
      if (!heap.empty()) sift_down(heap, 0);
    }
    // The maximum found by scanning the list from its start for CDs above
    // fail_score; without any, top_position stays where it was.
    top = fail_score;
    if (!heap.empty()) {
      top = heap.front().cd;
      top_position = heap.front().position;
    }
  }
}

// The same choice found through t, the CD of rank half (the half-th
// smallest), when every CD is a number above fail_score. The list's maximum
// then never rises and ends at t, so the list ends with every leaf below t
// and some of those at t. While the maximum is above t, each later leaf at
// or below t takes the place of an entry above t (the maximum), and no
// entry at or below t leaves; the maximum reaches t with the g-th such
// leaf, g the first half's entries above t. From then on leaves at t or
// above are refused and each leaf below t takes the place of the entry at
// t of the first position. So the entries at t that stay are those of the
// first half and those taken in until the maximum reached t, but the ones
// of the first positions, one for each leaf below t after that point. Only
// when some leaf at t was taken in and some below t comes after must the
// positions be known: the entries above t are then followed in a heap up to
// that point, which gives the position each leaf at t took.
// Answers false, leaving the choice to select_by_heap(), only if the
// counts do not add up, which the reasoning above rules out.
bool select_by_rank(std::span<const double> cds, double t, purge_work& work,
                    std::vector<int>& chosen) {
  const int size = static_cast<int>(cds.size());
  const int half = size / 2;
  int above_t = 0;
  for (int leaf = 0; leaf < half; ++leaf) above_t += cds[leaf] > t ? 1 : 0;
  int taken = 0;    // later leaves at or below t until the maximum is t
  int t_taken = 0;  // of those, the leaves at t
  int turn = half;  // the leaf after the one with which the maximum is t
  int below_after = 0;
  for (int leaf = half; leaf < size; ++leaf) {
    const double cd = cds[leaf];
    if (cd > t) continue;
    if (taken < above_t) {
      ++taken;
      if (cd == t) ++t_taken;
      if (taken == above_t) turn = leaf + 1;
    } else if (cd < t) {
      ++below_after;
    }
  }
  // The entries at t when the maximum reaches t: (list position, leaf).
  std::vector<purge_work::placed_leaf>& at_t = work.at_t;
  at_t.clear();
  for (int leaf = 0; leaf < half; ++leaf) {
    if (cds[leaf] == t) at_t.push_back({leaf, leaf});
  }
  if (t_taken > 0 && below_after > 0) {
    std::vector<heap_entry>& heap = work.heap;
    heap.clear();
    for (int leaf = 0; leaf < half; ++leaf) {
      if (cds[leaf] > t) heap.push_back({cds[leaf], leaf});
    }
    for (std::size_t i = heap.size() / 2; i-- > 0;) sift_down(heap, i);
    for (int leaf = half; leaf < turn; ++leaf) {
      const double cd = cds[leaf];
      if (cd > t) {
        if (!(cd < heap.front().cd)) continue;
        heap.front().cd = cd;
      } else {
        if (cd == t) at_t.push_back({heap.front().position, leaf});
        heap.front() = heap.back();
        heap.pop_back();
        if (heap.empty()) break;
      }
      sift_down(heap, 0);
    }
    std::sort(at_t.begin(), at_t.end(),
              [](const purge_work::placed_leaf& a, const purge_work::placed_leaf& b) {
                return a.position < b.position;
              });
  } else {
    // Without a leaf below t after the turn no entry at t leaves, and
    // without one at t taken in the first half's are in position order.
    for (int leaf = half; leaf < turn; ++leaf) {
      if (cds[leaf] == t) at_t.push_back({-1, leaf});
    }
  }
  if (taken < above_t || static_cast<std::size_t>(below_after) > at_t.size()) return false;
  chosen.clear();
  for (int leaf = 0; leaf < size; ++leaf) {
    if (cds[leaf] < t) chosen.push_back(leaf);
  }
  for (std::size_t i = static_cast<std::size_t>(below_after); i < at_t.size(); ++i)
    chosen.push_back(at_t[i].leaf);
  return static_cast<int>(chosen.size()) == half;
}

// Removes the leaves of half_list and every ancestor left without children,
// up to but not including hit_root. Each node that keeps children compacts
// its array once, in place and in order, so that the cost grows with the
// nodes touched, not with the removals per list.
void remove_listed_leaves() {
  search_state& s = g_search;
  hit_node* root = g_objects.hit_root;
  // Every node that lost a child counts the children it has left; a removed
  // node (a listed leaf, or an ancestor that lost all its children) stands
  // at 0 and is released with its parent's compaction.
  std::vector<hit_node*>& touched = s.hits.purge.touched;
  touched.clear();
  for (int i = 0; i < s.hits.half_fe_sort; ++i) {
    hit_node* h = s.hits.half_list[i];
    if (h == nullptr) fatal_error("NIL value for h_node in \t\tpurge_hit_structure");
    s.hits.leaf_array[h->leaf_slot] = nullptr;
    h->leaf_slot = -1;
    h->children_left = 0;
    while (h != root) {
      hit_node* parent = h->parent;
      if (parent->children_left < 0) {
        parent->children_left = static_cast<int>(parent->child_node_count);
        touched.push_back(parent);
      }
      if (--parent->children_left > 0) break;
      h = parent;
    }
  }
  // Only the nodes that keep children (and the root) compact their arrays;
  // the others go with them. They are chosen before anything is released.
  std::erase_if(touched,
                [root](hit_node* node) { return node->children_left == 0 && node != root; });
  for (hit_node* node : touched) {
    s.hits.arena.keep_children(node, [](hit_node* child) { return child->children_left != 0; });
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
  const bool tracing = !s.options.brief;  // --brief: the purge writes nothing
  if (tracing) {
    std::fprintf(out, "PURGING OF HIT_STRUCTURE (");
    print_progress_label();
    std::fprintf(out, "%s%d%s", ")\n\nValue of fe_sort at start = ", start, "\n\n");
  }
  find_worst_leaf_nodes();
  remove_listed_leaves();
  for (int i = 0; i < s.hits.half_fe_sort; ++i) s.hits.half_list[i] = nullptr;
  rebuild_leaf_index();
  if (!tracing) return;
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
  if (s.options.brief) return;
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

  purge_work& work = s.hits.purge;
  work.cds.resize(s.hits.fe_sort);
  for (int position = 0; position < s.hits.fe_sort; ++position)
    work.cds[position] = s.hits.leaf_cd[leaf_slot_in_order(position)];
  select_worst_half(work.cds, g_search.options.FAIL_SCORE, work, work.chosen);
  for (int i = 0; i < s.hits.half_fe_sort; ++i)
    s.hits.half_list[i] = s.hits.leaf_array[s.hits.leaf_index[work.chosen[i]]];
}

void select_worst_half(std::span<const double> cds, double fail_score, purge_work& work,
                       std::vector<int>& chosen) {
  if (cds.size() < 2) {
    chosen.clear();
    return;
  }
  for (double cd : cds) {
    if (!(cd > fail_score)) {
      select_by_heap(cds, fail_score, work, chosen);
      return;
    }
  }
  work.values.assign(cds.begin(), cds.end());
  const auto rank = work.values.begin() + (cds.size() / 2 - 1);
  std::nth_element(work.values.begin(), rank, work.values.end());
  if (!select_by_rank(cds, *rank, work, chosen)) select_by_heap(cds, fail_score, work, chosen);
}
