#include "search/hit_pruning.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/fatal.h"
#include "base/progress.h"
#include "base/run_state.h"
#include "input/parameters.h"
#include "model/global_objects.h"
#include "model/hit_node.h"
#include "search/search_state.h"

namespace {

// The processor-time clock in milliseconds; the report turns its ticks into
// seconds by multiplying by 0.001.
long long processor_ticks() {
  constexpr std::clock_t kClocksPerTick = CLOCKS_PER_SEC >= 1000 ? CLOCKS_PER_SEC / 1000 : 1;
  return static_cast<long long>(std::clock() / kClocksPerTick);
}

hit_node* leaf_in_order(int position) {
  search_state& s = g_search;
  hit_node* leaf = s.leaf_array[s.leaf_index[position]];
  if (leaf == nullptr) fatal_error("NIL value for h_node1 \t\tin find_worst_leaf_nodes");
  return leaf;
}

// The entries of half_list (CD, position) ordered so that the first is the
// list's maximum, the first position among equal maxima. Entries whose CD
// is not a number never count as the maximum and are left out.
struct maximum_first {
  bool operator()(const std::pair<double, int>& a, const std::pair<double, int>& b) const {
    return a.first > b.first || (a.first == b.first && a.second < b.second);
  }
};
using half_list_entries = std::set<std::pair<double, int>, maximum_first>;

void add_entry(half_list_entries& entries, double cd, int position) {
  if (!std::isnan(cd)) entries.emplace(cd, position);
}

void remove_entry(half_list_entries& entries, double cd, int position) {
  if (!std::isnan(cd)) entries.erase({cd, position});
}

// Removes the leaves of half_list and every ancestor left without children,
// up to but not including hit_root. The lists of the surviving parents are
// rebuilt once each, so the cost does not grow with the number of removals
// per list.
void remove_listed_leaves() {
  search_state& s = g_search;
  hit_node* root = g_objects.hit_root;
  // The children left to every node that lost one; a removed node (a listed
  // leaf, or an ancestor that lost all its children) stands at 0.
  std::unordered_map<hit_node*, int> children_left;
  for (int i = 0; i < s.half_fe_sort; ++i) {
    hit_node* h = s.half_list[i];
    if (h == nullptr) fatal_error("NIL value for h_node in \t\tpurge_hit_structure");
    s.leaf_array[h->leaf_slot] = nullptr;
    h->leaf_slot = -1;
    children_left[h] = 0;
    while (h != root) {
      hit_node* parent = h->parent;
      auto entry = children_left.try_emplace(parent, parent->child_count()).first;
      if (--entry->second > 0) break;
      h = parent;
    }
  }
  std::vector<hit_node*> kept;
  std::vector<hit_node*> removed;
  for (const auto& [node, left] : children_left) {
    if (left == 0 && node != root) continue;  // destroyed with its parent
    kept.clear();
    removed.clear();
    for (child_link* link = node->first_link(); link != nullptr; link = link->next) {
      auto* child = static_cast<hit_node*>(link->child);
      auto found = children_left.find(child);
      (found != children_left.end() && found->second == 0 ? removed : kept).push_back(child);
    }
    node->unlink_all_children();
    for (hit_node* child : kept) node->add_child(child);
    for (hit_node* child : removed) delete child;
  }
}

// Occupied slots first, then free ones, each in ascending order.
void rebuild_leaf_index() {
  search_state& s = g_search;
  const int slots = static_cast<int>(s.leaf_array.size());
  int next = 0;
  for (int slot = 0; slot < slots; ++slot)
    if (s.leaf_array[slot] != nullptr) s.leaf_index[next++] = slot;
  s.fe_sort = next;
  for (int slot = 0; slot < slots; ++slot)
    if (s.leaf_array[slot] == nullptr) s.leaf_index[next++] = slot;
}

}  // namespace

void purge_hit_structure() {
  search_state& s = g_search;
  FILE* out = g_run.report_file;
  const int start = s.fe_sort;
  std::fprintf(out, "PURGING OF HIT_STRUCTURE (");
  print_progress_label();
  std::fprintf(out, "%s%d%s", ")\n\nValue of fe_sort at start = ", start, "\n\n");
  find_worst_leaf_nodes();
  remove_listed_leaves();
  for (int i = 0; i < s.half_fe_sort; ++i) s.half_list[i] = nullptr;
  rebuild_leaf_index();
  std::fprintf(out, "%s%d%s%1.2f%s", "Value of fe_sort at end = ", s.fe_sort,
               "\n\nCurrent value of fe_sort is ", static_cast<double>(s.fe_sort) / start,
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
  FILE* out = g_run.report_file;
  std::fprintf(out, "Finding worst leaf nodes started and finished.\n(");
  print_progress_label();
  std::fprintf(out, "%s%d%s%g%s%g%s", ")\n\nNumber of items = ", s.fe_sort,
               ",\nSifting time = ", time, " seconds,\nSifting time per item = ", time / s.fe_sort,
               " seconds\n\n");
}

void choose_worst_leaves() {
  search_state& s = g_search;
  s.half_fe_sort = s.fe_sort / 2;
  if (s.half_fe_sort < 1) fatal_error("Too few entries in half_list[]");
  if (s.half_fe_sort > static_cast<int>(s.half_list.size()))
    fatal_error("Anomalous value for half_fe_sort in find_mid");

  const double fail_score = params.FAIL_SCORE;
  double top = fail_score;
  int top_position = 0;
  half_list_entries entries;
  for (int position = 0; position < s.half_fe_sort; ++position) {
    hit_node* leaf = leaf_in_order(position);
    s.half_list[position] = leaf;
    if (leaf->CD > top) {
      top = leaf->CD;
      top_position = position;
    }
    add_entry(entries, leaf->CD, position);
  }
  for (int position = s.half_fe_sort; position < s.fe_sort; ++position) {
    hit_node* leaf = leaf_in_order(position);
    if (!(leaf->CD < top)) continue;
    remove_entry(entries, s.half_list[top_position]->CD, top_position);
    s.half_list[top_position] = leaf;
    add_entry(entries, leaf->CD, top_position);
    // The maximum found by scanning the list from its start for CDs above
    // FAIL_SCORE; without any, top_position stays where it was.
    top = fail_score;
    if (!entries.empty() && entries.begin()->first > fail_score) {
      top = entries.begin()->first;
      top_position = entries.begin()->second;
    }
  }
}
