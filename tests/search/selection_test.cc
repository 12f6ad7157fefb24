/*
 * Checks how alignments are ordered by their CD and how a full alignment is recognised, on small
 * objects built by hand instead of a parsed corpus. The first fixture makes scored alignments that
 * a test links into its own group, and the expected order is read back as a string of IDs. The
 * second fixture builds an alignment column by column over one New and one Old pattern, then puts
 * it to the two matching predicates. Both hold a report_capture, so each test starts from a reset
 * run and a fatal error can be read as a message.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/group.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "search/full_alignment.h"
#include "search/search_cycle.h"
#include "support/report_capture.h"

namespace {

// Alignments with the given CDs, owned by the fixture's group.
class SelectionOrderTest : public ::testing::Test {
 protected:
  sequence* alignment(double cd) {
    auto* a = new sequence;
    a->sequence_depth = 2;
    a->CD = cd;
    owner_.add_child(a);
    return a;
  }

  static std::string ids_of(group& list) {
    std::string ids;
    for (child_link* l = list.first_link(); l != nullptr; l = l->next)
      ids += std::to_string(static_cast<sequence*>(l->child)->ID) + " ";
    return ids;
  }

  // Declared first so that the run is reset before owner_ is built and again only after owner_ is
  // gone; the IDs the tests expect count from 1.
  report_capture report_;
  group owner_;
};

TEST_F(SelectionOrderTest, InsertByCdPutsTheLaterOfEqualScoresFirst) {
  group list;
  sequence* a = alignment(3.0);  // ID 1
  sequence* b = alignment(5.0);  // ID 2
  sequence* c = alignment(3.0);  // ID 3
  sequence* d = alignment(1.0);  // ID 4
  for (sequence* x : {a, b, c, d}) insert_by_cd(x, &list);
  EXPECT_EQ(ids_of(list), "2 3 1 4 ");
  // The same sequences are children of owner_, so the list lets go of them before it goes out of
  // scope.
  list.unlink_all_children();
}

TEST_F(SelectionOrderTest, SortByCdIsStableAndTakesAGroupId) {
  group list;
  for (double cd : {3.0, 5.0, 5.0, 1.0}) list.add_child(alignment(cd));
  // The temporary group takes one ID, so next_group is the ID the following group will get. The
  // sort uses up that one, which leaves next_group + 1 for the check below.
  const int next_group = group().ID + 1;
  list.sort_by_cd("No best alignment found in sort_by_cd()");
  EXPECT_EQ(ids_of(list), "2 3 1 4 ");
  EXPECT_EQ(group().ID, next_group + 1);
  list.unlink_all_children();
}

// An alignment of New (a b) with an Old pattern, built column by column:
// each column names the row-0 and row-1 symbols it holds (null for none).
class FullAlignmentTest : public ::testing::Test {
 protected:
  FullAlignmentTest() {
    for (const char* name : {"a", "b"}) new_pattern_.add_child(content(name));
  }

  static symbol* content(const char* name, symbol_status status = symbol_status::CNT) {
    auto* s = new symbol(name, 1, -1);
    s->status = status;
    return s;
  }

  // At least one of the symbols must be non-null, since the column takes its name from row 0 or
  // else from row 1. Both rows get their pattern even where the symbol is null, and the matches
  // are set only after the rows are filled.
  void add_column(symbol* row0, symbol* row1) {
    auto* column = new symbol(row0 != nullptr ? row0->name() : row1->name(), 2, -1);
    column->set_row_symbol(0, row0);
    column->set_row_pattern(0, &new_pattern_);
    column->set_row_symbol(1, row1);
    column->set_row_pattern(1, &old_pattern_);
    column->set_symbol_matches();
    alignment_.add_child(column);
  }

  symbol* new_symbol(int i) {
    return static_cast<symbol*>(i == 0 ? new_pattern_.first_link()->child
                                       : new_pattern_.first_link()->next->child);
  }
  // Each call also appends the symbol to the Old pattern, so the order of the calls in a test is
  // the order of that pattern.
  symbol* old_symbol(const char* name, symbol_status status) {
    symbol* s = content(name, status);
    old_pattern_.add_child(s);
    return s;
  }

  report_capture report_;
  sequence new_pattern_;
  sequence old_pattern_;
  sequence alignment_;
};

TEST_F(FullAlignmentTest, EveryNewContentSymbolMatchedAndOnlyIdSymbolsLeft) {
  alignment_.sequence_depth = 2;
  add_column(nullptr, old_symbol("<", symbol_status::ID));
  add_column(new_symbol(0), old_symbol("a", symbol_status::CNT));
  add_column(new_symbol(1), old_symbol("b", symbol_status::CNT));
  add_column(nullptr, old_symbol(">", symbol_status::ID));
  EXPECT_TRUE(all_new_contents_matched(&alignment_));
  EXPECT_TRUE(is_full_alignment(&alignment_));
}

TEST_F(FullAlignmentTest, AnUnmatchedOldContentSymbolOrNewSymbolIsNotFull) {
  alignment_.sequence_depth = 2;
  add_column(new_symbol(0), old_symbol("a", symbol_status::CNT));
  // Two things break the match here: x is an Old content symbol without a partner, and b of New
  // stands alone in the next column.
  add_column(nullptr, old_symbol("x", symbol_status::CNT));
  add_column(new_symbol(1), nullptr);
  EXPECT_FALSE(all_new_contents_matched(&alignment_));
  EXPECT_FALSE(is_full_alignment(&alignment_));

  // A sequence of depth 1 ends the run with a fatal error; it does not merely give false.
  sequence pattern;
  pattern.sequence_depth = 1;
  EXPECT_EQ(fatal_message_of([&] { all_new_contents_matched(&pattern); }),
            "Invalid alignment in sequence::all_new_ID_symbols_matched()");
}

}  // namespace
