// The work tables of the hit structure: one slot per leaf (the leaf, its CD
// when it was linked, its alignment), the index of the slots in leaf order,
// the half list a purge keeps, and the nodes made while one hit is
// attached, with their counts, and the arena that holds the nodes of the
// structure. Built from HIT_STRUCTURE_ROWS by the learning pass and released
// at its end.
#ifndef NOVRIC_SEARCH_HIT_TABLES_H_
#define NOVRIC_SEARCH_HIT_TABLES_H_

#include <utility>
#include <vector>

#include "search/hit_arena.h"

class hit_node;
class sequence;

// Entries of the table of nodes made while one hit is attached (the
// hit_nodes table holds one fewer); it grows when the limits are lifted.
constexpr int HIT_NODE_ARRAY_SIZE = 10000;

// The buffers a purge works in (search/hit_pruning.cc).
struct purge_work {
  struct heap_entry {
    double cd;
    int position;
  };
  std::vector<double> cds;     // the leaves' CDs in leaf order
  std::vector<double> values;  // the same, reordered to find a rank
  std::vector<heap_entry> heap;
  // A list entry at the CD the list ends at: its position and its leaf.
  struct placed_leaf {
    int position;
    int leaf;
  };
  std::vector<placed_leaf> at_t;
  std::vector<int> chosen;         // positions in leaf order of the leaves cut
  std::vector<hit_node*> touched;  // the nodes that lost a child
};

struct hit_tables {
  // HIT_STRUCTURE_ROWS entries each (half_list half as many).
  std::vector<hit_node*> leaf_array;
  // leaf_cd[slot]: the CD of the leaf in that slot when it was linked. Hits
  // are added (and the structure purged) before any leaf's CD changes, so
  // the purge reads the CDs here, side by side, instead of in the nodes.
  std::vector<double> leaf_cd;
  std::vector<int> leaf_index;
  int fe_sort = 0;  // occupied slots, the number of leaves
  std::vector<sequence*> leaf_alignment;
  // The slots given an alignment since the hit structure was reset, in the
  // order the alignments were formed (which is leaf order).
  std::vector<int> formed_slots;
  std::vector<hit_node*> half_list;
  int half_fe_sort = 0;
  // Nodes made while one hit is attached, with their parents, and the
  // entries in use for the current hit.
  std::vector<std::pair<hit_node*, hit_node*>> hit_node_array;
  int hit_node_array_count = 0;
  // True while the alignments named by leaf_alignment belong to the cycle
  // that formed them (until selection hands the kept ones on), so that the
  // end of a run that fails meanwhile destroys them.
  bool leaf_alignments_owned = false;
  // Purges of the hit structure since the tables were made.
  long purges = 0;

  // The nodes of the hit structure under hit_root (hit_root itself is made
  // apart) and their child arrays; emptied whenever the structure is.
  hit_arena arena;
  // The leaves' CDs while sort_leaves() orders them.
  std::vector<double> sort_keys;
  // By slot: nonzero while sort_leaves_holding_alignments() runs for the
  // slots of formed_slots, 0 at every other time.
  std::vector<char> slot_wanted;
  // Work lists of the purge, kept from one purge to the next.
  purge_work purge;

  // Makes the tables for rows leaf slots (below 0: none). More than 1000000
  // slots is fatal.
  void allocate(int rows);

  // Releases the storage of the tables; the counts stay as they are.
  void release();

  // Destroys the alignments of the leaf slots when they are owned here (a
  // run that failed during a cycle).
  void destroy_owned_alignments();
};

#endif  // NOVRIC_SEARCH_HIT_TABLES_H_
