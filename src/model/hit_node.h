// hit_node: a node of the hit structure. The path from the root to a node is
// one hit sequence: matching symbols of a driving and a target pattern that
// advance in both at once. Its scores are running scores of that sequence.
#ifndef NOVRIC_MODEL_HIT_NODE_H_
#define NOVRIC_MODEL_HIT_NODE_H_

#include <span>

#include "model/scored_object.h"

class sequence;
class symbol;

class hit_node : public scored_object {
 public:
  // Scores -1.0, no references, positions -1, no children, the next hit
  // node ID.
  hit_node();
  // Copies the scores and every own field from parent to leaf_slot, and
  // takes the next hit node ID. The copy has no children: the nodes of a
  // structure are made one by one (search/hit_arena.h).
  hit_node(hit_node& source);
  hit_node& operator=(const hit_node&) = delete;

  tree_element* clone() override;
  // Writes "hit_node ", the ID form and "\n\n" to the report; the mode is
  // ignored.
  void print(print_mode mode) override;
  // Writes "#" and the ID to the report file.
  void print_ID() override;

  // The children of the node in the hit structure, in their order. They are
  // held in an array of the structure's arena (search/hit_arena.h), which
  // alone changes it; the inherited child list of tree_object stays empty.
  // Destroying a node leaves its children and the array alone: the arena
  // releases both.
  std::span<hit_node* const> child_nodes() const { return {child_array, child_node_count}; }

  hit_node* parent = nullptr;
  // The nodes from the root's child down to this one, itself included (1
  // for a child of the root): the length of its hit sequence. Set when the
  // node is made; a node keeps its parent while it lives.
  int depth = 0;
  sequence* driving_pattern = nullptr;
  symbol* driving_symbol = nullptr;
  int d_pos = -1;  // position of driving_symbol in driving_pattern
  sequence* target_pattern = nullptr;
  symbol* target_symbol = nullptr;
  int t_pos = -1;  // position of target_symbol in target_pattern
  // The slot of the leaf table holding this node, -1 when none; only leaves
  // hold a slot.
  int leaf_slot = -1;
  // The largest d_pos and t_pos in the subtree of this node, itself
  // included, as nodes were linked; never below the true values (nodes cut
  // away later may leave them above), so that a walk may skip a subtree
  // that cannot reach a position.
  int reach_d_pos = -1;
  int reach_t_pos = -1;
  // While a purge removes leaves: the children this node has left; -1 at
  // every other time. Not copied.
  int children_left = -1;

  // The child array: child_node_count entries in use of child_capacity. A
  // node's first child is held in single_child, inside the node, so that
  // the links of a chain take no array of their own.
  unsigned child_node_count = 0;
  unsigned child_capacity = 1;
  hit_node** child_array = &single_child;
  hit_node* single_child = nullptr;
};

#endif  // NOVRIC_MODEL_HIT_NODE_H_
