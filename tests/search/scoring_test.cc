// Tests of alignment scoring: NSC with the span rule, EC row by row with its
// savings across gaps and its floor, CR, CD and Absolute P; the code-cost
// scores of re-parsing; duplicates; and the printed alignment structure.
#include "search/scoring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/global_objects.h"
#include "model/group.h"
#include "model/hit_node.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "search/derive_code.h"
#include "search/engine_fixture.h"
#include "search/forming.h"
#include "search/search_state.h"
#include "support/report_capture.h"
#include "support/test_corpus.h"

namespace {

std::vector<std::pair<sequence*, sequence*>> new_against_old() {
  std::vector<std::pair<sequence*, sequence*>> pairs;
  for (child_link* p = g_objects.Old->first_link(); p != nullptr; p = p->next)
    pairs.emplace_back(new_pattern(0), static_cast<sequence*>(p->child));
  return pairs;
}

void expect_scores(sequence* a, double nsc, double ec) {
  EXPECT_DOUBLE_EQ(a->NSC, nsc);
  EXPECT_DOUBLE_EQ(a->EC, ec);
  EXPECT_DOUBLE_EQ(a->CD, nsc - ec);
  EXPECT_DOUBLE_EQ(a->CR, ec / nsc);
  EXPECT_DOUBLE_EQ(a->absolute_P, 1.0 / std::pow(2.0, ec));
}

// The three cycles of the sentence corpus: the clauses with New, the
// clause of N with the sentence, and that with the clause of V.
struct sentence_parse {
  sequence* clause_n = nullptr;
  sequence* clause_v = nullptr;
  sequence* sentence_n = nullptr;
  sequence* whole = nullptr;
  test_corpus corpus;

  sentence_parse() {
    corpus = prepare_engine(kSentenceCorpus);
    const std::vector<sequence*> first = run_cycle(1, new_against_old());
    clause_n = with_row_pattern(first, 1, old_pattern(0));
    clause_v = with_row_pattern(first, 1, old_pattern(1));
    sentence_n = run_cycle(2, {{clause_n, old_pattern(2)}}).at(0);
    whole = run_cycle(3, {{sentence_n, clause_v}}).at(0);
  }
};

TEST(ScoringNewSymbols, OneOldRowCostsItsCodingCost) {
  report_capture report;
  set_engine_defaults();
  const test_corpus loaded = prepare_engine("[[(a b c d)] [(x b c)]]");
  sequence* a = run_cycle(1, new_against_old()).at(0);
  // b and c stand in neighbouring columns at neighbouring New positions
  // (span 1); no column holds two Old rows, so EC is the coding cost of
  // (x b c), the cost of its ID symbol x.
  EXPECT_DOUBLE_EQ(old_pattern(0)->EC, cost("x"));
  expect_scores(a, cost("b") + cost("c"), cost("x"));
}

TEST(ScoringNewSymbols, SpanOfPositionsTimesColumns) {
  struct span_case {
    int fillers;      // New symbols between a and b
    const char* old;  // the Old pattern
    int span;         // 0: above 100, b adds nothing
  };
  const span_case cases[] = {
      {49, "(k a b)", 50},
      {49, "(k a z b)", 100},
      {50, "(k a z b)", 0},
  };
  for (const span_case& c : cases) {
    report_capture report;
    set_engine_defaults();
    g_search.options.MAX_DRIVING_GAP = 60;
    g_search.options.MAX_NEW_GAP = 60;
    std::string fillers;
    for (int i = 0; i < c.fillers; ++i) fillers += " f";
    const test_corpus loaded = prepare_engine("[[(a" + fillers + " b)] [" + c.old + "]]");
    sequence* a = run_cycle(1, new_against_old()).at(0);
    const double b_part = c.span == 0 ? 0.0 : cost("b") * factor(c.span);
    EXPECT_DOUBLE_EQ(a->NSC, cost("a") + b_part) << c.fillers << " " << c.old;
  }
}

TEST(ScoringEncodingCost, SavingsOfIdSymbolsMetByAnotherOldRow) {
  report_capture report;
  set_engine_defaults();
  sentence_parse parse;
  const double clause_n_cost = cost("<") + cost("%N") + cost("1") + cost(">");
  const double clause_v_cost = cost("<") + cost("%V") + cost("2") + cost(">");
  const double sentence_cost = cost("<") + cost("%S") + cost("3") + cost(">");
  EXPECT_DOUBLE_EQ(old_pattern(0)->EC, clause_n_cost);

  // Columns 3 "<" and 4 "%N" meet the sentence's reference: the first saves
  // the clause's "<" in full (no gap yet), the next at the factor of gap 1.
  // The "1" column holds one Old row and saves nothing. The ">" column
  // comes 4 columns after the last counted one. The sentence's own symbols
  // there are contents symbols and save nothing.
  const double clause_n_left =
      clause_n_cost - cost("<") - cost("%N") * factor(1) - cost(">") * factor(4);
  expect_scores(parse.sentence_n, 2 * cost("j"), clause_n_left + sentence_cost);

  // The whole: New positions 1 and 2 stand 5 columns apart. The clause of V
  // saves in the same way, its "<" at the factor of gap 1 after the ">" of
  // the clause of N.
  const double nsc = cost("j") + cost("k") + cost("m") * factor(5) + cost("n");
  const double clause_v_left =
      clause_v_cost - cost("<") * factor(1) - cost("%V") * factor(1) - cost(">") * factor(4);
  expect_scores(parse.whole, nsc, clause_n_left + sentence_cost + clause_v_left);
}

TEST(ScoringEncodingCost, RowCostNeverFallsBelowZero) {
  struct row_cost_case {
    double clause_cost;  // EC of the clause of N
    double expected;     // what its row keeps
  };
  report_capture report;
  set_engine_defaults();
  sentence_parse parse;
  const double sentence_cost = cost("<") + cost("%S") + cost("3") + cost(">");
  const row_cost_case cases[] = {
      // The first saving already takes more than the row's cost; later
      // savings find it at 0.
      {1.0, 0.0},
      // An unscored pattern (EC -1) saves nothing and keeps its value.
      {-1.0, -1.0},
  };
  for (const row_cost_case& c : cases) {
    old_pattern(0)->EC = c.clause_cost;
    score_alignment(parse.sentence_n);
    EXPECT_DOUBLE_EQ(parse.sentence_n->EC, c.expected + sentence_cost) << c.clause_cost;
  }
  sequence pattern;
  EXPECT_EQ(fatal_message_of([&] { score_alignment(&pattern); }),
            "Invalid value for row in get_al_el");
}

TEST(ScoringCodeCost, CodeIsTheUnmatchedIdColumns) {
  report_capture report;
  set_engine_defaults();
  const test_corpus loaded = prepare_engine(kSentenceCorpus);
  // Re-parsing scores with the code: NSC of the New symbols matched, EC of
  // the ID columns left unmatched, CR = NSC / EC.
  start_cycle(1);
  match_pairs(1, {{new_pattern(0), old_pattern(0)}});
  const int slot = g_search.hits.leaf_index[0];
  sequence* a = unify_best(slot, {.complete_test = true, .full_scoring = false});
  ASSERT_NE(a, nullptr);
  keep_alignments({a});
  const double nsc = cost("j") + cost("k");
  const double ec = cost("<") + cost("%N") + cost("1") + cost(">");
  EXPECT_DOUBLE_EQ(a->NSC, nsc);
  EXPECT_DOUBLE_EQ(a->EC, ec);
  EXPECT_DOUBLE_EQ(a->CD, nsc - ec);
  EXPECT_DOUBLE_EQ(a->CR, nsc / ec);
  EXPECT_DOUBLE_EQ(a->absolute_P, 1.0 / std::pow(2.0, ec));
  hit_node* leaf = g_search.hits.leaf_array[slot];
  EXPECT_DOUBLE_EQ(leaf->CD, nsc - ec);
  EXPECT_DOUBLE_EQ(leaf->CR, nsc / ec);

  std::unique_ptr<sequence> code(derive_code_and_scores(a));
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(code->kind, pattern_kind::code);
  EXPECT_EQ(names_of(code.get()), "< %N 1 >");
  EXPECT_EQ(symbol_at(code.get(), 0)->sequence_depth, 1);
}

TEST(ScoringCodeCost, NoUnmatchedIdColumnCostsNothing) {
  report_capture report;
  set_engine_defaults();
  const test_corpus loaded = prepare_engine("[[(a b)] [(a b) (!z q)]]");
  start_cycle(1);
  match_pairs(1, {{new_pattern(0), old_pattern(0)}});
  sequence* a =
      unify_best(g_search.hits.leaf_index[0], {.complete_test = true, .full_scoring = false});
  ASSERT_NE(a, nullptr);
  keep_alignments({a});
  EXPECT_DOUBLE_EQ(a->EC, 0.0);
  EXPECT_DOUBLE_EQ(a->CD, a->NSC);
  EXPECT_DOUBLE_EQ(a->absolute_P, 1.0);
  EXPECT_TRUE(std::isinf(a->CR));
}

// A copy of the alignment whose columns hold rows r and q exchanged.
std::unique_ptr<sequence> with_rows_exchanged(sequence* alignment, int r, int q) {
  std::unique_ptr<sequence> copy(static_cast<sequence*>(alignment->clone()));
  for (child_link* link = copy->first_link(); link != nullptr; link = link->next) {
    auto* column = static_cast<symbol*>(link->child);
    std::swap(column->get_al_el(r), column->get_al_el(q));
  }
  return copy;
}

TEST(ScoringDuplicates, RowsPairOffWhateverTheirOrder) {
  report_capture report;
  set_engine_defaults();
  sentence_parse parse;
  sequence* kept = parse.sentence_n;
  std::unique_ptr<sequence> same(static_cast<sequence*>(kept->clone()));
  EXPECT_TRUE(alignment_matches(kept, same.get()));
  EXPECT_TRUE(alignment_matches(kept, with_rows_exchanged(kept, 1, 2).get()));
  EXPECT_TRUE(alignment_matches(kept, with_rows_exchanged(kept, 0, 2).get()));

  // Columns 0 and 3 are both "<" of the sentence: exchanging the two
  // occurrences keeps every name but not the arrangement.
  std::unique_ptr<sequence> swapped(static_cast<sequence*>(kept->clone()));
  symbol* column0 = symbol_at(swapped.get(), 0);
  symbol* column3 = symbol_at(swapped.get(), 3);
  symbol* first_bracket = column0->get_row_symbol(2);
  column0->set_row_symbol(2, column3->get_row_symbol(2));
  column3->set_row_symbol(2, first_bracket);
  EXPECT_FALSE(alignment_matches(kept, swapped.get()));

  EXPECT_FALSE(alignment_matches(kept, parse.whole));
  std::unique_ptr<sequence> shallower(static_cast<sequence*>(kept->clone()));
  shallower->sequence_depth = 2;
  EXPECT_FALSE(alignment_matches(kept, shallower.get()));
  EXPECT_EQ(fatal_message_of([&] { alignment_matches(kept, nullptr); }),
            "NIL value for al1 in \t\tsequence::alignment_matches");
}

TEST(ScoringDuplicates, FoundAmongLeavesAndKeptAlignments) {
  report_capture report;
  set_engine_defaults();
  const test_corpus loaded = prepare_engine("[[(a b c d)] [(x b c)]]");
  start_cycle(1);
  match_pairs(1, new_against_old());
  std::vector<sequence*> formed = form_alignments();
  ASSERT_EQ(formed.size(), 1u);
  sequence* a = formed[0];
  std::unique_ptr<sequence> copy(static_cast<sequence*>(a->clone()));
  EXPECT_EQ(find_duplicate(copy.get()), a);
  hit_node* leaf = g_search.hits.leaf_array[g_search.hits.leaf_index[0]];
  leaf->CD = g_search.options.FAIL_SCORE;
  EXPECT_EQ(find_duplicate(copy.get()), nullptr);
  keep_alignments(formed);
  EXPECT_EQ(find_duplicate(copy.get()), a);
}

TEST(ScoringStructure, ShowsScoresColumnsAndDrawing) {
  report_capture report;
  set_engine_defaults();
  g_search.options.SHOW_AL_STRUCTURE = 1;
  const test_corpus loaded = prepare_engine("[[(a b c d)] [(x b c)]]");
  match_pairs(1, new_against_old());
  const std::size_t mark = report.text().size();
  keep_alignments(form_alignments());
  const std::string text = report.text().substr(mark);
  // b and c cost log2(7/2), x log2(7).
  const std::string head =
      "Alignment ID3 : ID1 : ID2 : #5, NSC = 3.61, EC = 2.81, CR = 0.78,\n"
      "sequence_depth = 2, number of columns = 3\n\n"
      "Column 0:\n"
      "sequence_depth = 2, hit node ID = NULL_VALUE, is_a_hit = false\n"
      "No symbol, same_column_above -1, same_column_below -1, original_pattern ID1,\n"
      "orig_patt_int_pos -1\n"
      "Symbol x, same_column_above -1, same_column_below -1, original_pattern ID2,\n"
      "orig_patt_int_pos 0\n\n"
      "Column 1:\n"
      "sequence_depth = 2, hit node ID = 4, is_a_hit = true\n"
      "Symbol b, same_column_above -1, same_column_below 1, original_pattern ID1,\n"
      "orig_patt_int_pos 1\n"
      "Symbol b, same_column_above 0, same_column_below -1, original_pattern ID2,\n"
      "orig_patt_int_pos 1\n\n"
      "Column 2:\n"
      "sequence_depth = 2, hit node ID = 5, is_a_hit = true\n"
      "Symbol c, same_column_above -1, same_column_below 1, original_pattern ID1,\n"
      "orig_patt_int_pos 2\n"
      "Symbol c, same_column_above 0, same_column_below -1, original_pattern ID2,\n"
      "orig_patt_int_pos 2\n\n"
      "Alignment ID3\n\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  const std::string tail = "End of alignment ID3\n\n";
  ASSERT_GT(text.size(), head.size() + tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

}  // namespace
