// Tests of the choice of the leaves a purge removes, of the order of the
// leaves and of the storage of the hit structure's nodes: the choice against
// the one-pass rule applied literally, on sequences with many equal CDs, CDs
// at or below FAIL_SCORE and CDs that are not numbers; the order against the
// quicksort written out as it reads; the arena's release of subtrees and its
// handing out of released storage again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "model/hit_node.h"
#include "search/hit_arena.h"
#include "search/hit_order.h"
#include "search/hit_pruning.h"

namespace {

// The rule as it reads: the list takes the first half; its maximum is
// found by scanning it from the start for CDs above fail_score (the first of
// equal ones); a later leaf whose CD is below the maximum takes its place,
// and the scan is made again. Answers the leaves of the list, sorted.
std::vector<int> literal_choice(const std::vector<double>& cds, double fail_score) {
  const int half = static_cast<int>(cds.size() / 2);
  std::vector<int> list(half);
  double top = fail_score;
  int top_position = 0;
  for (int p = 0; p < half; ++p) {
    list[p] = p;
    if (cds[p] > top) {
      top = cds[p];
      top_position = p;
    }
  }
  for (int leaf = half; leaf < static_cast<int>(cds.size()); ++leaf) {
    if (!(cds[leaf] < top)) continue;
    list[top_position] = leaf;
    top = fail_score;
    for (int p = 0; p < half; ++p) {
      if (cds[list[p]] > top) {
        top = cds[list[p]];
        top_position = p;
      }
    }
  }
  std::sort(list.begin(), list.end());
  return list;
}

std::vector<int> fast_choice(const std::vector<double>& cds, double fail_score) {
  purge_work work;
  std::vector<int> chosen;
  select_worst_half(cds, fail_score, work, chosen);
  std::sort(chosen.begin(), chosen.end());
  return chosen;
}

TEST(HitSelection, ChoiceIsThatOfTheOnePassRule) {
  struct table_case {
    std::vector<double> cds;
    double fail_score;
  };
  const double nan = std::nan("");
  const table_case cases[] = {
      {{5, 5, 5, 5, 5}, 0},
      {{1, 2, 3, 4, 5, 6}, 0},
      {{6, 5, 4, 3, 2, 1}, 0},
      // Equal CDs at the value the maximum ends at, taken in before the
      // maximum reaches it and refused after.
      {{9, 3, 3, 9, 3, 1, 3, 1}, 0},
      {{3, 9, 9, 3, 3, 1, 1, 3}, 0},
      // At or below FAIL_SCORE, and not numbers.
      {{0, 0, 0, -1, 2, -3}, 0},
      {{nan, 4, 2, nan, 1, 3}, 0},
      {{100, 100, 100, 100}, 100},
  };
  for (const table_case& c : cases) {
    EXPECT_EQ(fast_choice(c.cds, c.fail_score), literal_choice(c.cds, c.fail_score));
  }
  // Random sequences of few distinct values, so that many CDs are equal.
  std::mt19937 random(12345);
  for (int round = 0; round < 4000; ++round) {
    const int size = 2 + static_cast<int>(random() % 60);
    const int values = 1 + static_cast<int>(random() % 6);
    const bool low_values = round % 3 == 0;
    std::vector<double> cds(size);
    for (double& cd : cds) {
      cd = static_cast<double>(random() % values) + 1.0;
      if (low_values && random() % 8 == 0) cd = random() % 2 == 0 ? -1.0 : nan;
    }
    ASSERT_EQ(fast_choice(cds, 0.0), literal_choice(cds, 0.0)) << "round " << round;
  }
  // Fewer, longer ones, as a purge of a few thousand leaves meets them.
  for (int round = 0; round < 30; ++round) {
    const int size = 500 + static_cast<int>(random() % 2500);
    const int values = 2 + static_cast<int>(random() % 40);
    std::vector<double> cds(size);
    for (double& cd : cds) cd = static_cast<double>(random() % values) * 0.5 + 0.5;
    ASSERT_EQ(fast_choice(cds, 0.0), literal_choice(cds, 0.0)) << "long round " << round;
  }
}

// The quicksort as it reads, recursion and all.
int literal_partition(std::vector<double>& key, std::vector<int>& index, int lo, int hi) {
  const double pivot = key[lo];
  int i = lo;
  for (;;) {
    while (key[hi] < pivot) --hi;
    while (i < hi && key[i] >= pivot) ++i;
    if (i >= hi) break;
    std::swap(key[i], key[hi]);
    std::swap(index[i], index[hi]);
  }
  std::swap(key[lo], key[hi]);
  std::swap(index[lo], index[hi]);
  return hi;
}

void literal_sort(std::vector<double>& key, std::vector<int>& index, int lo, int hi) {
  if (lo >= hi) return;
  const int p = literal_partition(key, index, lo, hi);
  literal_sort(key, index, lo, p - 1);
  literal_sort(key, index, p + 1, hi);
}

TEST(HitOrder, SameOrderAsTheQuicksortAsWritten) {
  std::mt19937 random(777);
  const double inf = std::numeric_limits<double>::infinity();
  // Short and long sequences, of few distinct values (long runs of equal
  // keys, which send the sort through its tree and its runs of partitions
  // at a known floor) or of many.
  for (int round = 0; round < 600; ++round) {
    const int size =
        round < 500 ? 1 + static_cast<int>(random() % 80) : 200 + static_cast<int>(random() % 3000);
    const int values = round % 4 == 0 ? 1 : 1 + static_cast<int>(random() % (round % 2 ? 4 : 1000));
    std::vector<double> key(size);
    for (double& k : key) k = static_cast<double>(random() % values);
    if (round % 7 == 0) key[random() % size] = -inf;
    if (round % 11 == 0) std::sort(key.begin(), key.end());
    if (round % 13 == 0) std::sort(key.rbegin(), key.rend());
    // Sorted, then the first few keys rescored: the order sorted a second
    // time after alignments have been formed from the best leaves.
    if (round % 5 == 0) {
      std::sort(key.rbegin(), key.rend());
      for (int i = 0; i < size / 16 + 1; ++i) key[i] = static_cast<double>(random() % values);
    }
    std::vector<int> index(size);
    for (int i = 0; i < size; ++i) index[i] = i;
    std::vector<double> expected_key = key;
    std::vector<int> expected_index = index;
    literal_sort(expected_key, expected_index, 0, size - 1);
    // A few entries singled out, or none: they end where the whole sort
    // puts them, and the others fill the remaining positions.
    std::vector<char> wanted(size, 0);
    const int singled_out = round % 3 == 0 ? 0 : 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < singled_out; ++i) wanted[random() % size] = 1;
    std::vector<double> part_key = key;
    std::vector<int> part_index = index;
    quicksort_descending_where_wanted(part_key, part_index, wanted);
    quicksort_descending(key, index);
    ASSERT_EQ(index, expected_index) << "round " << round << ", size " << size;
    ASSERT_EQ(key, expected_key) << "round " << round;
    for (int i = 0; i < size; ++i) {
      if (wanted[expected_index[i]] != 0)
        ASSERT_EQ(part_index[i], expected_index[i]) << "round " << round << ", position " << i;
      else
        ASSERT_EQ(wanted[part_index[i]], 0) << "round " << round << ", position " << i;
    }
  }
}

TEST(HitArena, ReleasedSubtreesAreHandedOutAgain) {
  hit_node model;
  hit_arena arena;
  hit_node root;
  // A root with three children, the second with a chain of two below it and
  // enough children of its own to need arrays of several sizes.
  hit_node* a = arena.make(model);
  hit_node* b = arena.make(model);
  hit_node* c = arena.make(model);
  for (hit_node* child : {a, b, c}) arena.append_child(&root, child);
  hit_node* b1 = arena.make(model);
  arena.append_child(b, b1);
  std::vector<hit_node*> below_b{b, b1, arena.make(model)};
  arena.append_child(b1, below_b.back());
  for (int i = 0; i < 40; ++i) {
    below_b.push_back(arena.make(model));
    arena.append_child(b, below_b.back());
  }
  EXPECT_EQ(arena.live_nodes(), 3 + 2 + 40);
  EXPECT_EQ(b->child_nodes().size(), 41u);
  EXPECT_EQ(b->child_nodes()[0], b1);
  EXPECT_EQ(b1->ID, c->ID + 1);

  // Keeping a and c releases b with its 42 nodes below it.
  arena.keep_children(&root, [b](hit_node* child) { return child != b; });
  ASSERT_EQ(root.child_nodes().size(), 2u);
  EXPECT_EQ(root.child_nodes()[0], a);
  EXPECT_EQ(root.child_nodes()[1], c);
  EXPECT_EQ(arena.live_nodes(), 2);
  // The storage released is handed out again before any other.
  std::vector<hit_node*> again;
  for (int i = 0; i < 43; ++i) again.push_back(arena.make(model));
  EXPECT_EQ(arena.live_nodes(), 45);
  std::sort(again.begin(), again.end());
  std::sort(below_b.begin(), below_b.end());
  EXPECT_EQ(again, below_b);
  for (hit_node* node : again) {
    EXPECT_TRUE(node->child_nodes().empty());
    EXPECT_EQ(node->children_left, -1);
  }
  arena.clear();
  EXPECT_EQ(arena.live_nodes(), 0);
}

}  // namespace
