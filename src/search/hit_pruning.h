// Pruning of the hit structure. When the leaf slots run short, the half of
// the leaves with the lowest CD is cut away, and with each leaf every
// ancestor that is left without children.
#ifndef NOVRIC_SEARCH_HIT_PRUNING_H_
#define NOVRIC_SEARCH_HIT_PRUNING_H_

// Removes the leaves find_worst_leaf_nodes() selects, rebuilds leaf_index
// (occupied slots, then free slots, each in ascending order) and reports the
// purge with the number of leaves before and after. Fatal for fewer than two
// leaves.
void purge_hit_structure();

#endif  // NOVRIC_SEARCH_HIT_PRUNING_H_
