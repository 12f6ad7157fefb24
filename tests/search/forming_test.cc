// Tests of forming alignments from hit sequences: the columns and rows of
// the first cycle and of later cycles with and without merging, column
// statuses, each refusal of unify_best with its report, duplicates whatever
// the order of rows, and the limits and failures of forming.
#include "search/forming.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/global_objects.h"
#include "model/group.h"
#include "model/hit_node.h"
#include "model/model_state.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "search/engine_fixture.h"
#include "search/hit_structure.h"
#include "search/search_state.h"
#include "support/report_capture.h"
#include "support/test_corpus.h"

namespace {

symbol* column_at(sequence* alignment, int index) { return symbol_at(alignment, index); }

std::vector<std::pair<sequence*, sequence*>> new_against_old() {
  std::vector<std::pair<sequence*, sequence*>> pairs;
  for (child_link* p = g_objects.Old->first_link(); p != nullptr; p = p->next)
    pairs.emplace_back(new_pattern(0), static_cast<sequence*>(p->child));
  return pairs;
}

std::string id_form(const char* prefix, int id) { return prefix + std::to_string(id); }

void replace(std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
}

TEST(FormingFirstCycle, UnmatchedNewSymbolsGetNoColumn) {
  report_capture report;
  set_engine_defaults();
  const test_corpus loaded = prepare_engine("[[(a b c d)] [(x b c)]]");
  const std::vector<sequence*> formed = run_cycle(1, new_against_old());
  ASSERT_EQ(formed.size(), 1u);
  sequence* a = formed[0];
  EXPECT_EQ(a->sequence_depth, 2);
  EXPECT_EQ(names_of(a), "x b c");
  EXPECT_EQ(row_text(a, 0), "- b c");
  EXPECT_EQ(row_text(a, 1), "x b c");
  // x is the Old pattern's ID symbol (type DS), b and c data.
  EXPECT_EQ(column_statuses(a), "ICC");
  const int leaf_id = a->hit_node_ID;
  EXPECT_EQ(column_at(a, 0)->hit_node_ID, -1);
  EXPECT_EQ(column_at(a, 1)->hit_node_ID, leaf_id - 1);
  EXPECT_EQ(column_at(a, 2)->hit_node_ID, leaf_id);
  const int positions[2][3] = {{-1, 1, 2}, {0, 1, 2}};
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(column_at(a, c)->get_al_el(0).original_pattern, new_pattern(0));
    EXPECT_EQ(column_at(a, c)->get_al_el(1).original_pattern, old_pattern(0));
    for (int r = 0; r < 2; ++r)
      EXPECT_EQ(column_at(a, c)->get_al_el(r).orig_patt_int_pos, positions[r][c]) << c << r;
  }
  EXPECT_EQ(column_at(a, 1)->get_al_el(0).same_column_below, 1);
  EXPECT_TRUE(column_at(a, 2)->is_a_hit);
  EXPECT_FALSE(column_at(a, 0)->is_a_hit);
}

// The sentence corpus parsed over three cycles: each clause aligned with
// New, each of those with the sentence through its class reference, and
// finally the two halves of the sentence joined.
TEST(FormingLaterCycles, RowsOfDrivingAndTargetMergeOnTheirCommonNewRow) {
  report_capture report;
  set_engine_defaults();
  g_search.options.VERBOSE = 1;
  const test_corpus loaded = prepare_engine(kSentenceCorpus);
  sequence* clause_n_pattern = old_pattern(0);
  sequence* clause_v_pattern = old_pattern(1);
  sequence* sentence_pattern = old_pattern(2);
  const std::vector<sequence*> first = run_cycle(1, new_against_old());
  ASSERT_EQ(first.size(), 2u);
  sequence* clause_n = with_row_pattern(first, 1, clause_n_pattern);
  sequence* clause_v = with_row_pattern(first, 1, clause_v_pattern);
  ASSERT_NE(clause_n, nullptr);
  ASSERT_NE(clause_v, nullptr);
  EXPECT_EQ(names_of(clause_n), "< %N 1 j k >");
  EXPECT_EQ(row_text(clause_n, 0), "- - - j k -");
  // An unmatched bracket or code column whose rows are all ID symbols is ID.
  EXPECT_EQ(column_statuses(clause_n), "IIICCI");

  // The clause drives; the sentence's reference "< %N >" names it. The
  // alignment has D's two rows and T's one, unmerged.
  const std::vector<sequence*> second =
      run_cycle(2, {{clause_n, sentence_pattern}, {clause_v, sentence_pattern}});
  ASSERT_EQ(second.size(), 2u);
  sequence* sentence_n = with_row_pattern(second, 1, clause_n_pattern);
  sequence* sentence_v = with_row_pattern(second, 1, clause_v_pattern);
  ASSERT_NE(sentence_n, nullptr);
  ASSERT_NE(sentence_v, nullptr);
  EXPECT_EQ(sentence_n->sequence_depth, 3);
  EXPECT_EQ(names_of(sentence_n), "< %S 3 < %N 1 j k > < %V > >");
  EXPECT_EQ(row_text(sentence_n, 0), "- - - - - - j k - - - - -");
  EXPECT_EQ(row_text(sentence_n, 1), "- - - < %N 1 j k > - - - -");
  EXPECT_EQ(row_text(sentence_n, 2), "< %S 3 < %N - - - > < %V > >");
  EXPECT_EQ(column_statuses(sentence_n), "IIICCICCCCCCI");
  EXPECT_EQ(column_at(sentence_n, 2)->get_al_el(2).original_pattern, sentence_pattern);
  EXPECT_EQ(column_at(sentence_n, 2)->get_al_el(1).original_pattern, clause_n_pattern);

  // Each half drives against the other clause. Both share the New row and
  // no hit holds a New symbol on both sides: T's row 0 folds into row 0,
  // giving 3 + 2 - 1 rows. The two results are the same arrangement with
  // their Old rows in another order, so the second is discarded.
  const std::size_t mark = report.text().size();
  const std::vector<sequence*> third =
      run_cycle(3, {{sentence_n, clause_v}, {sentence_v, clause_n}});
  ASSERT_EQ(third.size(), 1u);
  sequence* whole = third[0];
  EXPECT_EQ(whole->sequence_depth, 4);
  EXPECT_EQ(names_of(whole), "< %S 3 < %N 1 j k > < %V 2 m n > >");
  EXPECT_EQ(row_text(whole, 0), "- - - - - - j k - - - - m n - -");
  std::vector<std::string> old_rows = {row_text(whole, 1), row_text(whole, 2), row_text(whole, 3)};
  std::sort(old_rows.begin(), old_rows.end());
  EXPECT_EQ(old_rows, (std::vector<std::string>{"- - - - - - - - - < %V 2 m n > -",
                                                "- - - < %N 1 j k > - - - - - - -",
                                                "< %S 3 < %N - - - > < %V - - - > >"}));
  EXPECT_EQ(column_statuses(whole), "IIICCICCCCCICCCI");
  const std::string reported = report.text().substr(mark);
  EXPECT_NE(
      reported.find(" matches sequence " + id_form("ID", whole->ID) + " and is discarded.\n\n"),
      std::string::npos)
      << reported;
}

TEST(FormingLaterCycles, NewSymbolsOutOfOrderAreRefused) {
  report_capture report;
  set_engine_defaults();
  g_search.options.VERBOSE = 1;
  // The sentence names the V clause first: joining "m n" before the later
  // "j k" columns would put the New row out of order.
  const test_corpus loaded = prepare_engine(
      "[[(j k m n)] [(< !%N !1 j k >) (< !%V !2 m n >) (< !%S !3 < %V > < %N > >)]]");
  const std::vector<sequence*> first = run_cycle(1, new_against_old());
  sequence* clause_n = with_row_pattern(first, 1, old_pattern(0));
  sequence* clause_v = with_row_pattern(first, 1, old_pattern(1));
  const std::vector<sequence*> second = run_cycle(2, {{clause_n, old_pattern(2)}});
  ASSERT_EQ(second.size(), 1u);
  const std::size_t mark = report.text().size();
  start_cycle(3);
  match_pairs(3, {{second[0], clause_v}});
  ASSERT_EQ(g_search.hits.fe_sort, 1);
  const int leaf_id = g_search.hits.leaf_array[g_search.hits.leaf_index[0]]->ID;
  EXPECT_EQ(form_alignments().size(), 0u);
  EXPECT_EQ(report.text().substr(mark), "Anomalous ordering of symbols from New in hit sequence " +
                                            id_form("#", leaf_id) +
                                            ". No new alignment is formed.\n\n");
}

struct refusal_case {
  const char* corpus;
  bool old_drives;  // Old 0 against Old 1 instead of New against Old
  bool complete_test;
  int max_new_gap;
  double cost_factor;
  int fail_score;
  // Empty when an alignment is formed; {leaf} and {alignment} stand for
  // the ID forms of the leaf and of the alignment made.
  const char* report;
};

TEST(FormingRefusals, EachRefusalIsReportedWhenVerbose) {
  const refusal_case cases[] = {
      // A content symbol of T is left unmatched.
      {"[[(a b)] [(k a b c)]]", false, true, 10, 1, -100,
       "Incomplete matching found in hit sequence {leaf}. No new alignment is formed.\n\n"},
      // A content symbol of New is skipped between two hits.
      {"[[(a z b)] [(k a b)]]", false, true, 10, 1, -100,
       "Incomplete matching found in hit sequence {leaf}. No new alignment is formed.\n\n"},
      {"[[(a z b)] [(k a b)]]", false, false, 10, 1, -100, ""},
      {"[[(a b)] [(k a b)]]", false, true, 10, 1, -100, ""},
      // The sequence ends inside both patterns.
      {"[[(q)] [(k a b c) (m a b d)]]", true, false, 10, 1, -100,
       "Mis-match found in hit sequence {leaf}. No new alignment is formed.\n\n"},
      // Symbols are skipped on both sides at the same place.
      {"[[(q)] [(a x b !k) (!m a y b)]]", true, false, 10, 1, -100,
       "Mis-match found in hit sequence {leaf}. No new alignment is formed.\n\n"},
      // Skips on one side only, from position 0 of the driving pattern.
      {"[[(q)] [(a x b !k) (!m a b)]]", true, false, 10, 1, -100, ""},
      // New positions 0 and 2 in neighbouring columns.
      {"[[(a b c)] [(k a c)]]", false, false, 0, 1, -100,
       "Gaps too large in hit sequence {leaf}. Alignment is discarded.\n\n"},
      {"[[(a b c)] [(k a c)]]", false, false, 1, 1, -100, ""},
      // A column without a New symbol between positions 0 and 3.
      {"[[(a b c d)] [(k a x d)]]", false, false, 0, 1, -100, ""},
      // Data symbols cost nothing and the Old pattern has no ID symbol:
      // CD 0, at FAIL_SCORE, is a fail.
      {"[[(a b)] [(a b) (!z q)]]", false, false, 10, 0, 0,
       "Alignment {alignment} for node {leaf} has a fail score and is deleted.\n\n"},
      {"[[(a b)] [(a b) (!z q)]]", false, false, 10, 0, -1, ""},
  };
  for (const refusal_case& c : cases) {
    report_capture report;
    set_engine_defaults();
    g_search.options.VERBOSE = 1;
    g_search.options.MAX_NEW_GAP = c.max_new_gap;
    g_search.options.COST_FACTOR = c.cost_factor;
    g_search.options.FAIL_SCORE = c.fail_score;
    const test_corpus loaded = prepare_engine(c.corpus);
    match_pairs(
        1, c.old_drives
               ? std::vector<std::pair<sequence*, sequence*>>{{old_pattern(0), old_pattern(1)}}
               : std::vector<std::pair<sequence*, sequence*>>{{new_pattern(0), old_pattern(0)}});
    sort_leaves(0, g_search.hits.fe_sort - 1);
    const int slot = g_search.hits.leaf_index[0];
    hit_node* leaf = g_search.hits.leaf_array[slot];
    const int alignment_id = g_model.next_sequence_id;
    const std::size_t mark = report.text().size();
    sequence* formed = unify_best(slot, {.complete_test = c.complete_test});
    std::string expected = c.report;
    replace(expected, "{leaf}", id_form("#", leaf->ID));
    replace(expected, "{alignment}", id_form("ID", alignment_id));
    EXPECT_EQ(report.text().substr(mark), expected) << c.corpus;
    EXPECT_EQ(formed != nullptr, expected.empty()) << c.corpus;
    EXPECT_EQ(g_search.hits.leaf_alignment[slot], formed);
    if (formed != nullptr) keep_alignments({formed});
  }
}

TEST(FormingRefusals, DuplicateOfAKeptAlignment) {
  report_capture report;
  set_engine_defaults();
  g_search.options.VERBOSE = 1;
  const test_corpus loaded = prepare_engine("[[(a b c d)] [(x b c)]]");
  sequence* kept = run_cycle(1, new_against_old()).at(0);
  // The same hit sequence formed again in a later window's structure.
  start_cycle(1);
  match_pairs(1, new_against_old());
  const int slot = g_search.hits.leaf_index[0];
  hit_node* leaf = g_search.hits.leaf_array[slot];
  const int alignment_id = g_model.next_sequence_id;
  const std::size_t mark = report.text().size();
  EXPECT_EQ(unify_best(slot, {}), nullptr);
  EXPECT_EQ(report.text().substr(mark), "Alignment " + id_form("ID", alignment_id) + " for node " +
                                            id_form("#", leaf->ID) + " matches sequence " +
                                            id_form("ID", kept->ID) + " and is discarded.\n\n");
  EXPECT_EQ(leaf->CD, g_search.options.FAIL_SCORE);
  // The leaf keeps the other scores of the alignment.
  EXPECT_DOUBLE_EQ(leaf->NSC, kept->NSC);
  EXPECT_DOUBLE_EQ(leaf->EC, kept->EC);
}

TEST(FormingLimits, HitSequenceOf99IsFormedAnd100IsFatal) {
  for (int length : {99, 100}) {
    report_capture report;
    set_engine_defaults();
    g_search.options.WINDOW_SIZE = 200;
    std::string symbols;
    for (int i = 0; i < length; ++i) symbols += " s" + std::to_string(i);
    const test_corpus loaded = prepare_engine("[[(" + symbols + ")] [(k" + symbols + ")]]");
    if (length == 99) {
      const std::vector<sequence*> formed = run_cycle(1, new_against_old());
      ASSERT_EQ(formed.size(), 1u);
      EXPECT_EQ(formed[0]->child_count(), 100);
    } else {
      EXPECT_EQ(fatal_message_of([] { run_cycle(1, new_against_old()); }),
                "Chain of hit_nodes is too long in unify_best");
    }
  }
}

TEST(FormingLimits, MakeColumnFailures) {
  report_capture report;
  set_engine_defaults();
  const test_corpus loaded = prepare_engine("[[(a b)] [(k a b)]]");
  sequence* n = new_pattern(0);
  sequence* o = old_pattern(0);
  EXPECT_EQ(fatal_message_of(
                [&] { make_column({.rows = 2, .D = n, .T = o, .first_target_row = 1}, {}, {}); }),
            "driving_symbol and target_symbol are both NIL in \t\tmake_column");
  // The target's row is the driving symbol's row.
  EXPECT_EQ(fatal_message_of([&] {
              make_column({.rows = 2, .D = n, .T = o, .first_target_row = 0}, {symbol_at(n, 0), 0},
                          {symbol_at(o, 1), 1});
            }),
            "Anomaly in make_column \t\t\t\t(target_pattern_depth == 1)");
  symbol_at(n, 0)->type = static_cast<symbol_type>(7);
  EXPECT_EQ(
      fatal_message_of([&] {
        make_column({.rows = 2, .D = n, .T = o, .first_target_row = 1}, {symbol_at(n, 0), 0}, {});
      }),
      "Invalid type for symbol::set_type");
  EXPECT_EQ(fatal_message_of([] { unify_best(5, {}); }), "NIL value for leaf_node in unify_best");
}

TEST(FormingTests, NewRowOrderAndGapsOnRowZero) {
  report_capture report;
  set_engine_defaults();
  const test_corpus loaded = prepare_engine("[[(a b c d)] [(k a b d)]]");
  sequence* a = run_cycle(1, new_against_old()).at(0);
  // Columns k a b d hold New positions -, 0, 1, 3.
  EXPECT_TRUE(new_row_in_order(a));
  g_search.options.MAX_NEW_GAP = 1;
  EXPECT_TRUE(new_row_gaps_ok(a));
  g_search.options.MAX_NEW_GAP = 0;
  EXPECT_FALSE(new_row_gaps_ok(a));
  column_at(a, 3)->get_al_el(0).orig_patt_int_pos = 1;
  EXPECT_FALSE(new_row_in_order(a));
  EXPECT_TRUE(column_has_content_row(column_at(a, 1)));
  EXPECT_FALSE(column_has_content_row(column_at(a, 0)));
}

}  // namespace
