// Unit tests of what learning releases once a New pattern is done: the
// listings from the retired alignments and codes against the listings of
// the objects themselves, and the release of the finished alignments.
#include "pass/finished_learning.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/class_object.h"
#include "model/classes.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/model_state.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "pass/learning_pass.h"
#include "run/run_objects.h"
#include "search/search_state.h"
#include "support/report_capture.h"

namespace {

// An alignment of the given kind, ID and frequency with one column of two
// rows per name.
sequence* make_alignment(pattern_kind kind, int ID, int frequency,
                         const std::vector<std::string>& names) {
  auto* a = new sequence(kind);
  a->ID = ID;
  a->frequency = frequency;
  a->sequence_depth = 2;
  for (const std::string& name : names) a->add_child(new symbol(name.c_str(), 2, -1));
  return a;
}

// Fills created_alignments and created_codes, out of ID order, with lines
// long enough to wrap and names whose numbers take one, two and three bytes.
void fill_created_lists() {
  const std::string long_name(30, 'w');
  for (int i = 0; i < 20000; ++i) intern_name("n" + std::to_string(i));
  group* alignments = g_objects.created_alignments;
  alignments->add_child(make_alignment(pattern_kind::composite_alignment, 40, 1,
                                       {"<", "%C3", "#7", long_name, long_name, long_name, ">"}));
  alignments->add_child(make_alignment(pattern_kind::sub_alignment, 12, 3, {"a", "b"}));
  alignments->add_child(make_alignment(pattern_kind::composite_alignment, 9, 1, {}));
  alignments->add_child(make_alignment(pattern_kind::sub_alignment, 25, 1, {"c"}));
  group* codes = g_objects.created_codes;
  codes->add_child(make_alignment(pattern_kind::code, 30, 1, {"%C3", "#7"}));
  codes->add_child(make_alignment(pattern_kind::code, 11, 2, {"%C1", long_name, long_name}));
  codes->add_child(
      make_alignment(pattern_kind::code, 8, 1, {"n5", "n200", "late name", "", "n19999"}));
}

// The listings of the end of learning from the groups themselves.
std::string listed_from_groups() {
  report_capture report;
  create_global_objects();
  fill_created_lists();
  g_objects.created_alignments->sort_by_id();
  list_created(g_objects.created_alignments,
               "Created sub-alignments:", pattern_kind::sub_alignment);
  list_created(g_objects.created_alignments,
               "Created composite alignments:", pattern_kind::composite_alignment);
  g_objects.created_codes->sort_by_id();
  list_created(g_objects.created_codes, "Created codes:", pattern_kind::none);
  return report.text();
}

TEST(FinishedLearning, RetiredPatternsListAsTheObjectsDid) {
  const std::string expected = listed_from_groups();
  report_capture report;
  create_global_objects();
  fill_created_lists();
  // Retired in two steps, as after two New patterns.
  retire_created_patterns();
  g_objects.created_alignments->add_child(
      make_alignment(pattern_kind::sub_alignment, 5, 1, {"late"}));
  retire_created_patterns();
  EXPECT_EQ(g_objects.created_alignments->child_count(), 0);
  EXPECT_EQ(g_objects.created_codes->child_count(), 0);
  ASSERT_EQ(g_objects.retired_alignments.entries().size(), 5U);
  ASSERT_EQ(g_objects.retired_codes.entries().size(), 3U);
  sort_retired_by_id(g_objects.retired_alignments);
  sort_retired_by_id(g_objects.retired_codes);
  list_retired(g_objects.retired_alignments,
               "Created sub-alignments:", pattern_kind::sub_alignment);
  list_retired(g_objects.retired_alignments,
               "Created composite alignments:", pattern_kind::composite_alignment);
  list_retired(g_objects.retired_codes, "Created codes:", pattern_kind::none);
  std::string with_late = expected;
  const std::string head = "Created sub-alignments:\n\n";
  with_late.insert(head.size(), "ID5: (late)\n\n");
  EXPECT_EQ(report.text(), with_late);
  EXPECT_NE(report.text().find("ID12: (a b)*3\n\n"), std::string::npos);
  EXPECT_NE(report.text().find("ID9: ()\n\n"), std::string::npos);
  EXPECT_NE(report.text().find("ID8: (n5 n200 late name  n19999)\n\n"), std::string::npos);
}

TEST(FinishedLearning, AnIdTooLargeFailsAsTheSortOfAGroup) {
  report_capture report;
  retired_patterns list;
  std::unique_ptr<sequence> small(make_alignment(pattern_kind::code, 3, 1, {"a"}));
  std::unique_ptr<sequence> large(make_alignment(pattern_kind::code, 1000000000, 1, {"b"}));
  list.add(small.get());
  list.add(large.get());
  EXPECT_EQ(fatal_message_of([&] { sort_retired_by_id(list); }),
            "No smallest ID found in sort_by_id()");
}

// A finished alignment "< %c x >" of two rows, filed in class %c.
sequence* filed_alignment() {
  auto* a = new sequence;
  a->sequence_depth = 2;
  for (auto [name, type] : {std::pair{"<", symbol_type::LB},
                            {"%c", symbol_type::CCS},
                            {"x", symbol_type::DATA},
                            {">", symbol_type::RB}}) {
    auto* column = new symbol(name, 2, -1);
    column->type = type;
    a->add_child(column);
  }
  assign_to_classes(a);
  g_objects.finished_alignments->add_child(a);
  return a;
}

TEST(FinishedLearning, FinishedAlignmentsGoButTheBestSoFar) {
  for (int best : {-1, 0, 2}) {
    report_capture report;
    create_global_objects();
    std::vector<sequence*> made;
    for (int i = 0; i < 3; ++i) made.push_back(filed_alignment());
    g_search.best_alignment = best >= 0 ? made[best] : nullptr;
    release_finished_alignments();
    ASSERT_EQ(g_objects.classes->child_count(), 1);
    group* filed =
        static_cast<class_object*>(g_objects.classes->first_link()->child)->alignments.get();
    if (best < 0) {
      EXPECT_EQ(g_objects.finished_alignments->child_count(), 0);
      EXPECT_EQ(filed->child_count(), 0);
    } else {
      ASSERT_EQ(g_objects.finished_alignments->child_count(), 1) << best;
      EXPECT_EQ(g_objects.finished_alignments->first_link()->child, made[best]);
      ASSERT_EQ(filed->child_count(), 1);
      EXPECT_EQ(filed->first_link()->child, made[best]);
    }
    // Releasing again keeps what is kept.
    release_finished_alignments();
    EXPECT_EQ(g_objects.finished_alignments->child_count(), best >= 0 ? 1 : 0);
    g_search.best_alignment = nullptr;
  }
}

}  // namespace
