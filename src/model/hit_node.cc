#include "model/hit_node.h"

#include <cstdio>

#include "base/run_state.h"
#include "model/model_state.h"

hit_node::hit_node() { ID = g_model.next_hit_node_id++; }

// A hit node has no children in the inherited list, so the base is made
// empty and only the frequency and the scores are copied.
hit_node::hit_node(hit_node& source)
    : scored_object(),
      parent(source.parent),
      driving_pattern(source.driving_pattern),
      driving_symbol(source.driving_symbol),
      d_pos(source.d_pos),
      target_pattern(source.target_pattern),
      target_symbol(source.target_symbol),
      t_pos(source.t_pos),
      leaf_slot(source.leaf_slot) {
  frequency = source.frequency;
  NSC = source.NSC;
  EC = source.EC;
  CR = source.CR;
  CD = source.CD;
  ID = g_model.next_hit_node_id++;
}

tree_element* hit_node::clone() { return new hit_node(*this); }

void hit_node::print(print_mode /*mode*/) {
  std::fprintf(report(), "hit_node ");
  print_ID();
  std::fprintf(report(), "\n\n");
}

void hit_node::print_ID() { std::fprintf(report(), "%c%d", '#', ID); }
