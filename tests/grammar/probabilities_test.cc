// Tests of the probabilities of competing alignments: redundant rows
// removed and the columns rebuilt, rows that cover each other, an edited
// alignment that duplicates another, absolute probabilities that underflow,
// and the walk over an alignment's symbol names.
#include "grammar/probabilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "display/drawing_grids.h"
#include "grammar/grammar_state.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "search/search_state.h"
#include "support/report_capture.h"
#include "support/test_corpus.h"

namespace {

// An alignment of New pattern n with the given Old rows. Column i holds
// symbol i of n and, in each row, symbol i of the row's pattern when it has
// one; columns take the type, status and cost of their first row symbol.
// Owned by current_alignments_from_parsing.
sequence* alignment_of(sequence* n, const std::vector<sequence*>& rows, double ec) {
  auto* a = new sequence;
  a->sequence_depth = static_cast<int>(rows.size()) + 1;
  for (int i = 0; i < n->child_count(); ++i) {
    symbol* s = symbol_at(n, i);
    auto* column = new symbol(s->name(), a->sequence_depth, -1);
    column->get_al_el(0) = {s, -1, -1, n, i};
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const int row = static_cast<int>(r) + 1;
      column->get_al_el(row).original_pattern = rows[r];
      if (i < rows[r]->child_count())
        column->get_al_el(row) = {symbol_at(rows[r], i), -1, -1, rows[r], i};
    }
    column->set_symbol_matches();
    column->set_type(symbol_type::DATA, symbol_status::CNT);
    column->bit_cost = 2.0;
    a->add_child(column);
  }
  a->EC = ec;
  a->absolute_P = std::pow(2.0, -ec);
  g_objects.current_alignments_from_parsing->add_child(a);
  return a;
}

void mark_contents(symbol* s) {
  s->set_type(symbol_type::DATA, symbol_status::CNT);
  s->bit_cost = 2.0;
}

// Loads the corpus and makes every symbol of New and Old a contents symbol
// of cost 2; the corpus lives as long as what is returned.
test_corpus load_corpus_of_contents(const std::string& corpus) {
  test_corpus loaded = load_test_corpus(corpus);
  for (group* list : {g_objects.New, g_objects.Old})
    for (child_link* p = list->first_link(); p != nullptr; p = p->next)
      for (child_link* s = static_cast<sequence*>(p->child)->first_link(); s != nullptr;
           s = s->next)
        mark_contents(static_cast<symbol*>(s->child));
  return loaded;
}

std::string rows_of(sequence* a) {
  std::string text;
  for (int r = 0; r < a->sequence_depth; ++r) {
    sequence* p = static_cast<symbol*>(a->first_link()->child)->get_al_el(r).original_pattern;
    text += (r > 0 ? " " : "") + std::string("ID") + std::to_string(p->ID);
  }
  return text;
}

class ProbabilitiesTest : public ::testing::Test {
 protected:
  // New (a b); Old 0 (a b), Old 1 (a b c), Old 2 (x a b).
  void SetUp() override {
    corpus_ = load_corpus_of_contents("[[(a b)] [(a b) (a b c) (x a b) (a b)]]");
    g_search.current_new_pattern = new_pattern(0);
    g_display.options.ALIGNMENT_FORMAT = 'H';
    g_display.options.WRITE_AL_CHARS_LENGTH = 200;
    g_display.options.WRITE_SECTION_CHARS_LENGTH = 75;
    allocate_drawing_grids(g_display.options);
  }

  report_capture report_;
  test_corpus corpus_;
};

TEST_F(ProbabilitiesTest, ARowCoveredByALongerPatternIsRemovedAndTheColumnsRebuilt) {
  sequence* n = new_pattern(0);
  sequence* a = alignment_of(n, {old_pattern(0), old_pattern(1)}, 0.0);
  ASSERT_TRUE(check_for_redundant_rows(a));
  EXPECT_EQ(a->sequence_depth, 2);
  EXPECT_EQ(rows_of(a), "ID" + std::to_string(n->ID) + " ID" + std::to_string(old_pattern(1)->ID));
  auto* column = static_cast<symbol*>(a->first_link()->child);
  EXPECT_EQ(column->type, symbol_type::DATA);
  EXPECT_EQ(column->status, symbol_status::CNT);
  EXPECT_DOUBLE_EQ(column->bit_cost, 2.0);
  EXPECT_TRUE(column->is_a_hit);
  // The links are those of the two rows left, not of the rows before.
  EXPECT_EQ(column->get_al_el(0).same_column_above, -1);
  EXPECT_EQ(column->get_al_el(0).same_column_below, 1);
  EXPECT_EQ(column->get_al_el(1).same_column_above, 0);
  EXPECT_EQ(column->get_al_el(1).same_column_below, -1);

  // A row whose symbols start after its pattern's first is never removed,
  // nor one whose pattern is longer than the row covering it.
  sequence* b = alignment_of(n, {old_pattern(1), old_pattern(0)}, 0.0);
  ASSERT_TRUE(check_for_redundant_rows(b));
  EXPECT_EQ(rows_of(b), "ID" + std::to_string(n->ID) + " ID" + std::to_string(old_pattern(1)->ID));
}

TEST_F(ProbabilitiesTest, OfTwoRowsThatCoverEachOtherOneStays) {
  sequence* a = alignment_of(new_pattern(0), {old_pattern(0), old_pattern(3)}, 0.0);
  ASSERT_TRUE(check_for_redundant_rows(a));
  EXPECT_EQ(a->sequence_depth, 2);
  EXPECT_EQ(static_cast<symbol*>(a->first_link()->child)->get_al_el(1).original_pattern,
            old_pattern(3));
}

TEST_F(ProbabilitiesTest, AnEditedDuplicateIsDiscardedAndForgotten) {
  sequence* n = new_pattern(0);
  sequence* best = alignment_of(n, {old_pattern(1)}, 2.0);
  sequence* edited = alignment_of(n, {old_pattern(0), old_pattern(1)}, 3.0);
  g_objects.full_alignments_from_parsing->add_child(best);
  g_objects.full_alignments_from_parsing->add_child(edited);
  g_grammar.options.VERBOSE = 1;
  const int edited_id = edited->ID;
  compute_probabilities(best);
  const std::string text = report_.text();
  EXPECT_NE(text.find("Alignment %" + std::to_string(edited_id) + " has been edited.\n\n"),
            std::string::npos);
  EXPECT_NE(text.find("Alignment ID" + std::to_string(edited_id) + " matches sequence ID" +
                      std::to_string(best->ID) + " and is discarded.\n\n"),
            std::string::npos);
  EXPECT_EQ(g_objects.current_alignments_from_parsing->child_count(), 1);
  EXPECT_EQ(g_objects.full_alignments_from_parsing->child_count(), 1);
  EXPECT_NE(text.find("Total absolute P = 0.25\n\n"), std::string::npos);
  EXPECT_NE(text.find("PROBABILITIES OF SYMBOLS:\n\na, p = 1 \nb, p = 1 \n\n"), std::string::npos);
  g_objects.full_alignments_from_parsing->unlink_all_children();
}

TEST_F(ProbabilitiesTest, AnEditedAlignmentThatIsNewIsRescored) {
  sequence* n = new_pattern(0);
  sequence* best = alignment_of(n, {old_pattern(0)}, 2.0);
  sequence* edited = alignment_of(n, {old_pattern(3), old_pattern(1)}, 3.0);
  compute_probabilities(best);
  const std::string text = report_.text();
  EXPECT_NE(text.find("After editing, alignment %" + std::to_string(edited->ID) +
                      " does not match any earlier alignment\n\n"),
            std::string::npos);
  // All its columns are contents hits now: NSC 4, EC 0.
  EXPECT_NE(text.find("New scores for alignment %" + std::to_string(edited->ID) +
                      " are:\n\nNSC = 4.00, EC = 0.00, CR = inf, CD = 4.00,\nAbsolute P = 1\n\n"),
            std::string::npos);
  EXPECT_EQ(g_grammar.best_alignments.size(), 2u);
}

TEST_F(ProbabilitiesTest, UnderflowedProbabilitiesAreTakenFromTheCodes) {
  sequence* n = new_pattern(0);
  sequence* best = alignment_of(n, {old_pattern(0)}, 2000.0);
  alignment_of(n, {old_pattern(2)}, 2001.0);
  ASSERT_EQ(best->absolute_P, 0.0);
  compute_probabilities(best);
  const std::string text = report_.text();
  EXPECT_NE(text.find("Total absolute P = 0\n\n"), std::string::npos);
  ASSERT_EQ(g_grammar.best_alignments.size(), 2u);
  EXPECT_DOUBLE_EQ(g_grammar.best_alignments[0].relative_P, 2.0 / 3.0);
  EXPECT_DOUBLE_EQ(g_grammar.best_alignments[1].relative_P, 1.0 / 3.0);
  EXPECT_NE(text.find(", Relative P = 0.666666666667\n\n"), std::string::npos);
}

TEST(ProbabilitiesOthers, AlignmentsOfOtherNewSymbolsDoNotCompete) {
  report_capture report;
  const test_corpus loaded = load_corpus_of_contents("[[(a b c)] [(a b c) (a b)]]");
  sequence* n = new_pattern(0);
  sequence* best = alignment_of(n, {old_pattern(0)}, 1.0);
  alignment_of(n, {old_pattern(1)}, 1.0);  // matches only a and b
  g_display.options.ALIGNMENT_FORMAT = 'V';
  compute_probabilities(best);
  EXPECT_EQ(g_grammar.best_alignments.size(), 1u);
  EXPECT_NE(report.text().find(", Relative P = 1\n\n"), std::string::npos);
}

TEST(ProbabilitiesNone, ANewPatternWithoutAlignmentsHasNoInferences) {
  report_capture report;
  compute_probabilities(nullptr);
  EXPECT_EQ(report.text(), "NO GOOD ALIGNMENTS OR INFERENCES FOUND\n\n");
}

}  // namespace
