#include "search/hit_arena.h"

#include <algorithm>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Released storage is poisoned, so that the address sanitizer reports a
// node or array read after its release as it would memory freed.
#define NOVRIC_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define NOVRIC_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define NOVRIC_POISON(address, size) ((void)(address), (void)(size))
#define NOVRIC_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace {

// Blocks are handed out in multiples of this, so that every node and array
// is aligned for either.
constexpr std::size_t kGrain = alignof(std::max_align_t);

std::size_t rounded(std::size_t size) { return (size + kGrain - 1) / kGrain * kGrain; }

}  // namespace

hit_arena::~hit_arena() {
  nodes_.clear();
  arrays_.clear();
  for (hit_arena::block_list* list : {&nodes_, &arrays_}) {
    for (block_list::block& b : list->blocks) NOVRIC_UNPOISON(b.bytes.get(), b.size);
  }
}

std::byte* hit_arena::block_list::take(std::size_t size) {
  size = rounded(size);
  if (size > block_size / 4) {
    // A block of its own, placed before the last one, which goes on
    // handing out the small requests.
    block b{std::unique_ptr<std::byte[]>(new std::byte[size]), size};
    std::byte* bytes = b.bytes.get();
    blocks.insert(blocks.empty() ? blocks.end() : blocks.end() - 1, std::move(b));
    if (blocks.size() == 1) used = size;
    return bytes;
  }
  if (blocks.empty() || blocks.back().size != block_size || used + size > block_size) {
    blocks.push_back(block{std::unique_ptr<std::byte[]>(new std::byte[block_size]), block_size});
    NOVRIC_POISON(blocks.back().bytes.get(), block_size);
    used = 0;
  }
  std::byte* bytes = blocks.back().bytes.get() + used;
  used += size;
  NOVRIC_UNPOISON(bytes, size);
  return bytes;
}

void hit_arena::block_list::clear() {
  const bool keep_first = !blocks.empty() && blocks.front().size == block_size;
  for (std::size_t i = keep_first ? 1 : 0; i < blocks.size(); ++i)
    NOVRIC_UNPOISON(blocks[i].bytes.get(), blocks[i].size);
  blocks.resize(keep_first ? 1 : 0);
  if (keep_first) NOVRIC_POISON(blocks.front().bytes.get(), block_size);
  used = 0;
}

namespace {

// A released storage holds the next one of its chain in its first word.
void* next_free(void* storage) { return *std::launder(reinterpret_cast<void**>(storage)); }

void chain_free(void*& chain, void* storage) {
  new (storage) void*(chain);
  chain = storage;
}

}  // namespace

hit_node* hit_arena::make(hit_node& model) {
  void* storage;
  if (!free_nodes_.empty()) {
    storage = free_nodes_.back();
    free_nodes_.pop_back();
    NOVRIC_UNPOISON(storage, sizeof(hit_node));
    // Released storage lies anywhere: fetch the node that will be handed
    // out a few nodes from now, so that it is at hand by then.
    constexpr std::size_t kAhead = 8;
    if (free_nodes_.size() >= kAhead)
      __builtin_prefetch(free_nodes_[free_nodes_.size() - kAhead], 1);
  } else {
    if (free_nodes_.capacity() <= node_slots_)
      free_nodes_.reserve(std::max<std::size_t>(2 * free_nodes_.capacity(), 1024));
    storage = nodes_.take(sizeof(hit_node));
    ++node_slots_;
  }
  hit_node* node = new (storage) hit_node(model);
  ++live_;
  return node;
}

int hit_arena::size_class(unsigned capacity) noexcept {
  int c = 0;
  while ((2u << c) < capacity) ++c;
  return c;
}

hit_node** hit_arena::take_array(unsigned capacity) {
  void*& chain = free_arrays_[size_class(capacity)];
  if (chain != nullptr) {
    void* storage = chain;
    NOVRIC_UNPOISON(storage, capacity * sizeof(hit_node*));
    chain = next_free(storage);
    if (chain != nullptr) __builtin_prefetch(chain, 1);
    return static_cast<hit_node**>(storage);
  }
  return reinterpret_cast<hit_node**>(arrays_.take(capacity * sizeof(hit_node*)));
}

void hit_arena::give_back_array(hit_node** array, unsigned capacity) noexcept {
  chain_free(free_arrays_[size_class(capacity)], array);
  NOVRIC_POISON(array + 1, (capacity - 1) * sizeof(hit_node*));
}

void hit_arena::append_child(hit_node* parent, hit_node* child) {
  if (parent->child_node_count == parent->child_capacity) {
    const unsigned capacity = parent->child_capacity * 2;
    hit_node** array = take_array(capacity);
    std::copy_n(parent->child_array, parent->child_node_count, array);
    if (parent->child_array != &parent->single_child)
      give_back_array(parent->child_array, parent->child_capacity);
    parent->child_array = array;
    parent->child_capacity = capacity;
  }
  parent->child_array[parent->child_node_count++] = child;
  child->parent = parent;
}

void hit_arena::release(hit_node* node) noexcept {
  if (node->child_array != &node->single_child)
    give_back_array(node->child_array, node->child_capacity);
  // The node is not destroyed: a hit node's destructor has nothing to undo
  // (its inherited child list is empty); its storage is listed as it is,
  // within the list's capacity.
  free_nodes_.push_back(node);
  NOVRIC_POISON(node, sizeof(hit_node));
  --live_;
}

void hit_arena::release_subtree(hit_node* top) noexcept {
  // Depth first through the parents, taking each node's children off its
  // array from the last, so that no list of pending nodes is needed.
  hit_node* node = top;
  for (;;) {
    if (node->child_node_count > 0) {
      node = node->child_array[--node->child_node_count];
      continue;
    }
    hit_node* parent = node->parent;
    release(node);
    if (node == top) return;
    node = parent;
  }
}

void hit_arena::clear() {
  nodes_.clear();
  arrays_.clear();
  std::vector<hit_node*>().swap(free_nodes_);
  node_slots_ = 0;
  free_arrays_.fill(nullptr);
  live_ = 0;
}
