// Tests of the index of targets by class name: the targets a bracketed
// driving pattern is matched against are every target it can record a hit
// with, in list order, and the index follows its list as it grows and as
// members change.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/global_objects.h"
#include "model/group.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "search/engine_fixture.h"
#include "search/hit_matching.h"
#include "search/search_state.h"
#include "support/report_capture.h"
#include "support/test_corpus.h"

namespace {

// Clauses of three classes, a sentence of two references, a pattern with a
// class symbol after its DS, a reference to two classes, and a pattern that
// is not bracketed.
const char* const kIndexCorpus =
    "[[(j k m n)] [(< !%N !1 j k >) (< !%V !2 m n >) (< !%S !3 < %N > < %V > >)"
    " (< !%W !4 %N w >) (< !%X !5 < %N %V > >) (j m) (< !%N !6 p q >)]]";

std::vector<int> targets_of(const target_index& index, sequence* driving) {
  std::vector<int> positions;
  bracketed_targets(index, driving, positions);
  return positions;
}

// True when matching driving against target records at least one hit.
bool records_a_hit(sequence* driving, sequence* target) {
  start_cycle(2);
  match_pairs(2, {{driving, target}});
  return !leaves_text().empty();
}

TEST(TargetIndex, HoldsEveryTargetWithAHitInListOrder) {
  struct index_case {
    int driving;
    std::vector<int> targets;
  };
  const index_case cases[] = {
      // The clauses of %N meet the references to %N; the plain pattern is
      // always matched.
      {0, {2, 4, 5}},
      {1, {2, 4, 5}},
      // The sentence's references name %N and %V.
      {2, {0, 1, 5, 6}},
      // %N after the DS is no leading class symbol; its own %W is named by
      // no reference.
      {3, {5}},
      // The reference to two classes names both clauses' classes.
      {4, {0, 1, 5, 6}},
      {6, {2, 4, 5}},
  };
  for (const index_case& c : cases) {
    report_capture report;
    set_engine_defaults();
    const test_corpus loaded = prepare_engine(kIndexCorpus);
    target_index index;
    refresh_target_index(index, g_objects.Old);
    sequence* driving = old_pattern(c.driving);
    const std::vector<int> targets = targets_of(index, driving);
    EXPECT_EQ(targets, c.targets) << c.driving;
    for (int t = 0; t < g_objects.Old->child_count(); ++t) {
      const bool listed = std::find(targets.begin(), targets.end(), t) != targets.end();
      if (!listed) {
        EXPECT_FALSE(records_a_hit(driving, old_pattern(t))) << c.driving << " " << t;
      }
    }
  }
}

TEST(TargetIndex, FollowsItsListAsItGrowsAndChanges) {
  report_capture report;
  set_engine_defaults();
  const test_corpus loaded = prepare_engine(kIndexCorpus);
  target_index index;
  refresh_target_index(index, g_objects.Old);
  sequence* clause = old_pattern(0);
  ASSERT_EQ(targets_of(index, clause), (std::vector<int>{2, 4, 5}));

  // A member whose list changes is matched whatever it now holds.
  old_pattern(1)->add_child(new symbol("z", 1, NULL_VALUE));
  refresh_target_index(index, g_objects.Old);
  EXPECT_EQ(targets_of(index, clause), (std::vector<int>{1, 2, 4, 5}));
  EXPECT_EQ(index.changed, std::vector<int>{1});

  // A pattern appended is read as it is: a second sentence naming %N.
  auto* sentence = static_cast<sequence*>(old_pattern(2)->clone());
  g_objects.Old->add_child(sentence);
  refresh_target_index(index, g_objects.Old);
  EXPECT_EQ(index.members.size(), 8u);
  EXPECT_EQ(targets_of(index, clause), (std::vector<int>{1, 2, 4, 5, 7}));

  // Taking a member out makes the index again from the list.
  g_objects.Old->extract_child(sentence);
  delete sentence;
  refresh_target_index(index, g_objects.Old);
  EXPECT_TRUE(index.changed.empty());
  EXPECT_EQ(index.members.size(), 7u);
  EXPECT_EQ(targets_of(index, clause), (std::vector<int>{2, 4, 5}));
}

}  // namespace
