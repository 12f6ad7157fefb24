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

// choose_worst_leaves(), then the report of the number of leaves and the
// time taken.
void find_worst_leaf_nodes();

// Fills half_list with fe_sort / 2 leaves of the lowest CD, chosen in one
// pass over the leaves in leaf_index order that keeps the list's current
// maximum: a later leaf replaces that maximum when its CD is lower. The
// maximum never falls below FAIL_SCORE, and the first of equal maxima is
// the one replaced. Fatal for fewer than two leaves. Writes nothing.
void choose_worst_leaves();

#endif  // NOVRIC_SEARCH_HIT_PRUNING_H_
