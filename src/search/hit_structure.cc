#include "search/hit_structure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/fatal.h"
#include "base/output_files.h"
#include "base/run_state.h"
#include "model/global_objects.h"
#include "model/hit_node.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "search/hit_order.h"
#include "search/hit_pruning.h"
#include "search/search_state.h"

// Used in this file only.

// The next free slot, which then counts as occupied; -1 when none is left.
static int take_leaf_slot();

// Writes node indented by depth (two blanks a level) and then its subtree.
static void print_hit_structure(hit_node* node, int depth);

namespace {

bool of_current_pair(const hit_node* node) {
  const hit_node* hit = g_objects.hit_template;
  return node->driving_pattern == hit->driving_pattern &&
         node->target_pattern == hit->target_pattern;
}

// The position of the first child of hit_root that attach_hit() needs to
// look at. The children of other pairs can never qualify; while a pair is
// matched for the first time its children are the last ones of the root's
// list (nodes are only appended, and pruning keeps the order), so the scan
// starts where that run begins.
std::size_t first_root_child_to_scan() {
  search_state& s = g_search;
  const hit_node* hit = g_objects.hit_template;
  const std::pair<sequence*, sequence*> pair(hit->driving_pattern, hit->target_pattern);
  if (pair != s.current_pair) {
    if (s.current_pair.first != nullptr || s.current_pair.second != nullptr)
      s.matched_pairs.insert(s.current_pair);
    s.current_pair = pair;
    s.current_pair_recurs = s.matched_pairs.count(pair) > 0;
  }
  if (s.current_pair_recurs) return 0;
  const std::span<hit_node* const> children = g_objects.hit_root->child_nodes();
  std::size_t first = children.size();
  while (first > 0 && of_current_pair(children[first - 1])) --first;
  return first;
}

// Releases the recorded nodes from index first on (they are not in the
// tree) and empties hit_node_array.
void drop_recorded_nodes(int first) {
  search_state& s = g_search;
  for (int i = 0; i < s.hits.hit_node_array_count; ++i) {
    hit_node* node = s.hits.hit_node_array[i].first;
    if (i >= first && node != nullptr) s.hits.arena.release_subtree(node);
    s.hits.hit_node_array[i] = {nullptr, nullptr};
  }
  s.hits.hit_node_array_count = 0;
}

// Gives node a slot and appends it to parent. A node under a leaf takes over
// the leaf's slot; any other takes a free one.
void link_recorded_node(hit_node* node, hit_node* parent) {
  search_state& s = g_search;
  int slot;
  if (parent == g_objects.hit_root) {
    slot = take_leaf_slot();
    if (slot == -1) fatal_error("No leaf_array[] entries left");
  } else if (parent->child_node_count == 0) {
    slot = parent->leaf_slot;
    parent->leaf_slot = -1;
  } else {
    slot = take_leaf_slot();
    if (slot == -1) fatal_error("No leaf_array[] entries \t\t\t\tleft");
  }
  s.hits.leaf_array[slot] = node;
  s.hits.leaf_cd[slot] = node->CD;
  node->leaf_slot = slot;
  s.hits.arena.append_child(parent, node);
  node->reach_d_pos = node->d_pos;
  node->reach_t_pos = node->t_pos;
  for (hit_node* up = parent; up != nullptr && up != g_objects.hit_root; up = up->parent) {
    if (up->reach_d_pos >= node->d_pos && up->reach_t_pos >= node->t_pos) break;
    up->reach_d_pos = std::max(up->reach_d_pos, node->d_pos);
    up->reach_t_pos = std::max(up->reach_t_pos, node->t_pos);
  }
}

// NaN scores sort below every number, so that the partition always ends.
double sort_key(double cd) { return std::isnan(cd) ? -INFINITY : cd; }

}  // namespace

void reset_hit_structure() {
  search_state& s = g_search;
  const std::size_t rows =
      g_search.options.HIT_STRUCTURE_ROWS < 0 ? 0 : g_search.options.HIT_STRUCTURE_ROWS;
  if (s.hits.leaf_array.size() != rows || s.hits.leaf_cd.size() != rows ||
      s.hits.leaf_index.size() != rows || s.hits.leaf_alignment.size() != rows ||
      s.hits.hit_node_array.size() < static_cast<std::size_t>(HIT_NODE_ARRAY_SIZE))
    fatal_error("The hit structure tables are not allocated");
  delete g_objects.hit_root;
  g_objects.hit_root = nullptr;
  s.hits.arena.clear();
  g_objects.hit_root = new hit_node;
  s.hits.formed_slots.clear();
  for (std::size_t slot = 0; slot < rows; ++slot) {
    s.hits.leaf_array[slot] = nullptr;
    s.hits.leaf_alignment[slot] = nullptr;
    s.hits.leaf_index[slot] = static_cast<int>(slot);
  }
  s.hits.fe_sort = 0;
  s.current_pair = {nullptr, nullptr};
  s.current_pair_recurs = false;
  s.matched_pairs.clear();
}

void destroy_hit_structure() {
  search_state& s = g_search;
  delete g_objects.hit_root;
  g_objects.hit_root = nullptr;
  s.hits.arena.clear();
  for (hit_node*& leaf : s.hits.leaf_array) leaf = nullptr;
  s.hits.fe_sort = 0;
}

void add_hit(bool first_cycle) {
  search_state& s = g_search;
  // Recorded nodes belong to nobody until they are linked; whatever ends
  // this call, the ones not linked yet are destroyed and the table emptied.
  int linked = 0;
  struct drop_unlinked {
    int& linked;
    ~drop_unlinked() { drop_recorded_nodes(linked); }
  } guard{linked};

  s.hits.hit_node_array_count = 0;
  attach_hit(g_objects.hit_root, first_cycle);
  if (s.hits.fe_sort + s.hits.hit_node_array_count >= g_search.options.HIT_STRUCTURE_ROWS) {
    purge_hit_structure();
    drop_recorded_nodes(0);
    attach_hit(g_objects.hit_root, first_cycle);
    if (s.hits.fe_sort + s.hits.hit_node_array_count >= g_search.options.HIT_STRUCTURE_ROWS)
      fatal_error("Too little space in leaf_array[]");
  }
  for (; linked < s.hits.hit_node_array_count; ++linked)
    link_recorded_node(s.hits.hit_node_array[linked].first, s.hits.hit_node_array[linked].second);
}

// True when no node of the subtree of node lies within the gap limits of
// hit: attaching there would make nothing and answer false.
bool out_of_reach(const hit_node* node, const hit_node& hit) {
  return static_cast<long long>(hit.d_pos) - node->reach_d_pos - 1 >
             g_search.options.MAX_DRIVING_GAP ||
         static_cast<long long>(hit.t_pos) - node->reach_t_pos - 1 >
             g_search.options.MAX_TARGET_GAP;
}

bool attach_hit(hit_node* node, bool first_cycle) {
  const hit_node& hit = *g_objects.hit_template;
  hit_node* root = g_objects.hit_root;
  bool found = false;
  const std::span<hit_node* const> children = node->child_nodes();
  for (std::size_t i = node == root ? first_root_child_to_scan() : 0; i < children.size(); ++i) {
    hit_node* child = children[i];
    if (child->CD > g_search.options.FAIL_SCORE && child->driving_pattern == hit.driving_pattern &&
        child->d_pos < hit.d_pos && child->target_pattern == hit.target_pattern &&
        child->t_pos < hit.t_pos)
      found = !out_of_reach(child, hit) && attach_hit(child, first_cycle);
  }
  if (found) return true;
  if (node != root && (hit.d_pos - node->d_pos - 1 > g_search.options.MAX_DRIVING_GAP ||
                       hit.t_pos - node->t_pos - 1 > g_search.options.MAX_TARGET_GAP))
    return false;
  make_hit_node(node, first_cycle);
  return true;
}

void make_hit_node(hit_node* parent, bool first_cycle) {
  search_state& s = g_search;
  hit_node* root = g_objects.hit_root;
  hit_node* node = s.hits.arena.make(*g_objects.hit_template);
  // Until it is recorded the node belongs to nobody: a failure releases it.
  struct release_unrecorded {
    hit_arena& arena;
    hit_node* node;
    ~release_unrecorded() {
      if (node != nullptr) arena.release_subtree(node);
    }
  } guard{s.hits.arena, node};
  const symbol* ds = node->driving_symbol;
  const symbol* ts = node->target_symbol;
  double n;
  double e;
  if (first_cycle) {
    n = parent == root ? ds->bit_cost : parent->NSC + ds->bit_cost;
    e = parent == root ? ts->bit_cost : parent->EC;
  } else if (parent == root) {
    n = node->driving_pattern->NSC;
    e = node->target_pattern->EC + node->driving_pattern->EC;
  } else {
    n = parent->NSC;
    e = parent->EC;
  }
  const long long d_span = parent == root ? 1 : node->d_pos - parent->d_pos;
  const long long t_span = parent == root ? 1 : node->t_pos - parent->t_pos;
  const long long span = d_span * t_span;
  if (span < 1) fatal_error("Invalid value for span in make_hit_node");
  if (span <= MAX_SCALED_SPAN) e -= ts->bit_cost * g_search.scaling_factors[span];
  e -= ds->bit_cost;
  if (e < 0) e = 0;
  node->NSC = n;
  node->set_cost(e);
  node->CR = e / n;
  node->CD = n - e;
  if (!s.limits.fits(fixed_table::hit_nodes, ++s.hits.hit_node_array_count)) {
    if (!s.limits.lifted()) fatal_error(table_limits::message(fixed_table::hit_nodes));
    fatal_error(table_limits::message(fixed_table::hit_nodes),
                "one hit of the search would make more than " +
                    std::to_string(s.limits.max_hit_nodes()) +
                    " hit nodes, the bound of --max-hit-nodes (repetitive patterns): lower "
                    "HIT_STRUCTURE_ROWS, or raise the bound");
  }
  if (s.hits.hit_node_array_count > static_cast<int>(s.hits.hit_node_array.size()))
    s.hits.hit_node_array.resize(2 * s.hits.hit_node_array.size());
  node->parent = parent;
  node->depth = parent == root ? 1 : parent->depth + 1;
  s.hits.hit_node_array[s.hits.hit_node_array_count - 1] = {node, parent};
  guard.node = nullptr;
}

int take_leaf_slot() {
  search_state& s = g_search;
  if (s.hits.fe_sort >= g_search.options.HIT_STRUCTURE_ROWS) return -1;
  return s.hits.leaf_index[s.hits.fe_sort++];
}

namespace {

// The keys of leaf_index[first..last] in sort_keys, after checking the range
// and its leaves.
std::span<int> load_sort_keys(int first, int last) {
  search_state& s = g_search;
  if (first < 0 || last >= static_cast<int>(s.hits.leaf_index.size()))
    fatal_error("Invalid range for sort_leaves");
  std::vector<double>& keys = s.hits.sort_keys;
  keys.resize(last - first + 1);
  int* index = &s.hits.leaf_index[first];
  for (int i = 0; i <= last - first; ++i) {
    const hit_node* leaf = s.hits.leaf_array[index[i]];
    if (leaf == nullptr) fatal_error("NIL leaf in sort_leaves");
    keys[i] = sort_key(leaf->CD);
  }
  return {index, keys.size()};
}

}  // namespace

void sort_leaves(int first, int last) {
  if (first >= last) return;
  const std::span<int> index = load_sort_keys(first, last);
  quicksort_descending(g_search.hits.sort_keys, index);
}

void sort_leaves_holding_alignments() {
  search_state& s = g_search;
  const int last = s.hits.fe_sort - 1;
  if (last <= 0) return;
  const std::span<int> index = load_sort_keys(0, last);
  for (int slot : s.hits.formed_slots) {
    if (s.hits.leaf_alignment[slot] != nullptr) s.hits.slot_wanted[slot] = 1;
  }
  quicksort_descending_where_wanted(s.hits.sort_keys, index, s.hits.slot_wanted);
  for (int slot : s.hits.formed_slots) s.hits.slot_wanted[slot] = 0;
}

hit_node* next_leaf(int& position, sequence*& alignment, int& slot) {
  search_state& s = g_search;
  if (position >= s.hits.fe_sort) return nullptr;
  slot = s.hits.leaf_index[position];
  ++position;
  alignment = s.hits.leaf_alignment[slot];
  return s.hits.leaf_array[slot];
}

void show_hit_structure() {
  std::fprintf(report(), "%s%s", "HIT STRUCTURE:", "\n\n");
  print_hit_structure(g_objects.hit_root, 0);
  std::fprintf(report(), "\n");
  flush_output(report());
}

void print_hit_structure(hit_node* node, int depth) {
  FILE* out = report();
  for (int level = 0; level < depth; ++level) std::fprintf(out, "  ");
  if (node == g_objects.hit_root) {
    std::fprintf(out, "hit_root");
  } else {
    node->print_ID();
    std::fprintf(out, ": ");
    node->driving_pattern->print_ID();
    std::fprintf(out, "%s%s%s%d%s", ", ", node->driving_symbol->name(), ", d_pos ", node->d_pos,
                 "; ");
    node->target_pattern->print_ID();
    std::fprintf(out, "%s%s%s%d%s%1.2f%s%1.2f%s", ", ", node->target_symbol->name(), ", t_pos ",
                 node->t_pos, " (CR = ", node->CR, ", CD = ", node->CD, ")");
  }
  std::fprintf(out, "\n");
  for (hit_node* child : node->child_nodes()) print_hit_structure(child, depth + 1);
}
