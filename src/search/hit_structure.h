// The hit structure: a tree of hit nodes under hit_root in which every path
// from the root is one hit sequence (matching symbols of a driving and a
// target pattern that advance in both at once). Leaves are reached through
// the slots of leaf_array; leaf_index lists the occupied slots in leaf order,
// then the free ones in the order they are handed out. Every node carries
// the running scores of its sequence.
#ifndef NOVRIC_SEARCH_HIT_STRUCTURE_H_
#define NOVRIC_SEARCH_HIT_STRUCTURE_H_

class hit_node;
class sequence;

// Replaces hit_root by a new empty node, frees every slot (leaf_array and
// leaf_alignment entries none, leaf_index[i] = i) and sets fe_sort to 0.
// The alignments still named by leaf_alignment are not destroyed: they
// belong to the search cycle. Fails when the learning pass has not
// allocated the tables for HIT_STRUCTURE_ROWS.
void reset_hit_structure();

// Destroys every hit node with hit_root, which stays none until the next
// reset_hit_structure(), and frees every slot of leaf_array.
void destroy_hit_structure();

// Adds the hit described by hit_template: places a new node under the
// deepest node of every sequence it extends (or under hit_root), pruning the
// structure first when the slots would run short. first_cycle: the hit is
// of a window's first cycle, which scores it from the symbols' costs.
void add_hit(bool first_cycle);

// Records, under node or its descendants, the new nodes the hit makes; true
// when at least one was made. The answer for node's children is that of the
// last qualifying child, not the OR of all of them. first_cycle as for
// add_hit().
bool attach_hit(hit_node* node, bool first_cycle);

// Makes the node for the hit under parent with its running scores and
// records it, with parent, in hit_node_array; it is linked by add_hit().
// In a window's first cycle (first_cycle) the scores run on from the
// symbols' costs; later, from the costs of the patterns matched.
void make_hit_node(hit_node* parent, bool first_cycle);

// Orders leaf_index[first..last] by descending CD of the leaves with a
// quicksort whose partition decides the order of equal CDs (a CD that is not
// a number counts as the lowest).
void sort_leaves(int first, int last);

// sort_leaves(0, fe_sort - 1) as far as the leaves that hold an alignment
// are concerned: they end where it puts them, and the other leaves, which
// nothing reads after the alignments are formed, fill the remaining
// positions in some order.
void sort_leaves_holding_alignments();

// The leaf at position (0-based, in leaf_index order), or null at or past
// fe_sort. Then position has moved on by 1, slot names the leaf's slot and
// alignment is the slot's leaf_alignment entry.
hit_node* next_leaf(int& position, sequence*& alignment, int& slot);

// Writes "HIT STRUCTURE:", the whole tree and a blank line to the report and
// flushes it.
void show_hit_structure();

#endif  // NOVRIC_SEARCH_HIT_STRUCTURE_H_
