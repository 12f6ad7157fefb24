// Pruning of the hit structure. When the leaf slots run short, the half of
// the leaves with the lowest CD is cut away, and with each leaf every
// ancestor that is left without children.
#ifndef NOVRIC_SEARCH_HIT_PRUNING_H_
#define NOVRIC_SEARCH_HIT_PRUNING_H_

#include <span>
#include <vector>

#include "search/hit_tables.h"

// Removes the leaves find_worst_leaf_nodes() selects, rebuilds leaf_index
// (occupied slots, then free slots, each in ascending order) and reports the
// purge with the number of leaves before and after. Fatal for fewer than two
// leaves.
void purge_hit_structure();

// The leaves a purge removes, chosen from cds, the leaves' CDs in leaf
// order: cds.size() / 2 of them, by one pass that fills a list with the
// first half and keeps its maximum (the first position among equal CDs,
// never below fail_score): each later leaf whose CD is below that maximum
// takes its place in the list. chosen receives the positions in cds of the
// list's entries, in no particular order. The result is found through the
// CD that the list's largest entry ends at, in time linear in the number of
// leaves, and through a heap when equal CDs at that value leave the choice
// to the list's positions. work holds the buffers from one call to the next.
void select_worst_half(std::span<const double> cds, double fail_score, purge_work& work,
                       std::vector<int>& chosen);

#endif  // NOVRIC_SEARCH_HIT_PRUNING_H_
