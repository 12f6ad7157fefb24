// hit_node: a node of the hit structure. The path from the root to a node is
// one hit sequence: matching symbols of a driving and a target pattern that
// advance in both at once. Its scores are running scores of that sequence.
#ifndef NOVRIC_MODEL_HIT_NODE_H_
#define NOVRIC_MODEL_HIT_NODE_H_

#include "model/scored_object.h"

class sequence;
class symbol;

class hit_node : public scored_object {
 public:
  // Scores -1.0, no references, positions -1, the next hit node ID.
  hit_node();
  // Copies the scores and every own field, clones the children, and takes
  // the next hit node ID.
  hit_node(hit_node& source);

  tree_element* clone() override;
  // Writes "hit_node ", the ID form and "\n\n" to the report; the mode is
  // ignored.
  void print(print_mode mode) override;
  // Writes "#" and the ID to the report file.
  void print_ID() override;

  hit_node* parent = nullptr;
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
};

#endif  // NOVRIC_MODEL_HIT_NODE_H_
