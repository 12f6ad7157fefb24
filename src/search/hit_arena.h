// The storage of one hit structure: its nodes and their child arrays come
// from blocks held here, are handed out again when released, and all go
// at once when the structure is destroyed (clear()). Nothing is freed to
// the system node by node.
#ifndef NOVRIC_SEARCH_HIT_ARENA_H_
#define NOVRIC_SEARCH_HIT_ARENA_H_

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "model/hit_node.h"

class hit_arena {
 public:
  hit_arena() = default;
  hit_arena(const hit_arena&) = delete;
  hit_arena& operator=(const hit_arena&) = delete;
  hit_arena(hit_arena&&) = default;
  hit_arena& operator=(hit_arena&&) = default;
  ~hit_arena();

  // A new node, a copy of model by hit_node's copy constructor (so it takes
  // the next hit node ID), without children.
  hit_node* make(hit_node& model);

  // Appends child at the end of parent's children and makes parent its
  // parent (release_subtree() walks back through the parents). parent may
  // be a node of
  // the arena or one made elsewhere (hit_root); its array then comes from
  // here and lives until clear().
  void append_child(hit_node* parent, hit_node* child);

  // Keeps, in order, the children of parent for which keep(child) is true,
  // and releases each other one with its whole subtree.
  template <typename Keep>
  void keep_children(hit_node* parent, Keep keep);

  // Releases node, made by make(), with every node below it. Allocates
  // nothing and throws nothing.
  void release_subtree(hit_node* node) noexcept;

  // Releases every node and array at once; the nodes are not destroyed one
  // by one (a hit node owns nothing else). A node made elsewhere that has
  // children from here must not be read for them afterwards.
  void clear();

  // The nodes made and not released.
  long long live_nodes() const { return live_; }

 private:
  // Releases node alone, its array with it.
  void release(hit_node* node) noexcept;
  hit_node** take_array(unsigned capacity);
  void give_back_array(hit_node** array, unsigned capacity) noexcept;
  // The size class of an array of capacity pointers (a power of two, 2 or
  // more): capacity 2 << class.
  static int size_class(unsigned capacity) noexcept;

  // Storage handed out from the end of the last block of a list; a request
  // larger than a quarter of a block gets a block of its own.
  struct block_list {
    struct block {
      std::unique_ptr<std::byte[]> bytes;
      std::size_t size = 0;
    };
    std::vector<block> blocks;
    std::size_t used = 0;  // bytes handed out of the last block
    std::size_t block_size = 0;

    std::byte* take(std::size_t size);
    // Frees every block but a first one of the usual size, which is kept
    // for the next structure.
    void clear();
  };

  block_list nodes_{{}, 0, 1024 * sizeof(hit_node)};
  block_list arrays_{{}, 0, 16384 * sizeof(hit_node*)};
  // Releasing allocates nothing: it runs while a failure unwinds the stack,
  // when memory may have run out. The released nodes are listed here, to be
  // handed out again last first; the list's capacity is kept at least at the
  // number of nodes the blocks have handed out (node_slots_), so that it
  // never grows while a node is released. A list, unlike a chain through
  // the storage, tells where the next few nodes lie, so that they are
  // fetched before they are needed. The released arrays of each size class
  // are chained through their first word.
  std::vector<hit_node*> free_nodes_;
  std::size_t node_slots_ = 0;
  std::array<void*, 32> free_arrays_{};
  long long live_ = 0;
};

template <typename Keep>
void hit_arena::keep_children(hit_node* parent, Keep keep) {
  hit_node** children = parent->child_array;
  unsigned kept = 0;
  for (unsigned i = 0; i < parent->child_node_count; ++i) {
    hit_node* child = children[i];
    if (keep(child)) {
      children[kept++] = child;
    } else {
      release_subtree(child);
    }
  }
  parent->child_node_count = kept;
}

#endif  // NOVRIC_SEARCH_HIT_ARENA_H_
