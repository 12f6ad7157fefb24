// Tests of the hit structure: how hits become sequences (gap limits, the
// FAIL_SCORE cut, the answer of the last qualifying child), the status rule
// of each cycle, window counting, bracketed references, node scores, the
// order of leaves, pruning and the printed structure.
#include "search/hit_structure.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "base/run_end.h"
#include "base/run_state.h"
#include "base/table_limits.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/hit_node.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "search/engine_fixture.h"
#include "search/hit_matching.h"
#include "search/hit_pruning.h"
#include "search/search_state.h"
#include "support/report_capture.h"
#include "support/test_corpus.h"

namespace {

// The sentence corpus with a pattern whose %N stands after its first DS and
// one whose reference holds two class symbols.
const char* const kReferenceCorpus =
    "[[(j k m n)] [(< !%N !1 j k >) (< !%V !2 m n >) (< !%S !3 < %N > < %V > >)"
    " (< !%W !4 %N w >) (< !%X !5 < %N %V > >)]]";

hit_node* leaf_at(int position) {
  return g_search.hits.leaf_array[g_search.hits.leaf_index[position]];
}

// Matches New's first pattern against every Old pattern in cycle number
// cycle.
void match_new_against_old(int cycle) {
  std::vector<std::pair<sequence*, sequence*>> pairs;
  for (child_link* p = g_objects.Old->first_link(); p != nullptr; p = p->next)
    pairs.emplace_back(new_pattern(0), static_cast<sequence*>(p->child));
  match_pairs(cycle, pairs);
}

// The purge report with the sifting times, which depend on the clock, as 0.
std::string purge_report(const std::string& text) {
  const std::size_t start = text.find("PURGING OF HIT_STRUCTURE");
  if (start == std::string::npos) return "";
  static const std::regex kTime("= [^ ]+ seconds");
  return std::regex_replace(text.substr(start), kTime, "= 0 seconds");
}

TEST(HitStructure, ListingShowsEverySequenceWithItsScores) {
  report_capture report;
  set_engine_defaults();
  g_search.options.MAX_DRIVING_GAP = 1;
  g_search.options.MAX_TARGET_GAP = 1;
  // p, q and r cost 2 bits (frequency 2 of 8), k and z 3.
  const test_corpus loaded = prepare_engine("[[(p q r)] [(k q z p r)]]");
  const std::size_t mark = report.text().size();
  match_new_against_old(1);
  show_hit_structure();
  // r extends the sequence of p (gaps 1 and 0); the later root child q
  // refuses it (target gap 2), so the last qualifying child says no and r
  // also starts a sequence of its own under the root.
  EXPECT_EQ(report.text().substr(mark),
            "HIT STRUCTURE:\n\n"
            "hit_root\n"
            "  #4: ID1, p, d_pos 0; ID2, p, t_pos 3 (CR = 0.00, CD = 2.00)\n"
            "    #6: ID1, r, d_pos 2; ID2, r, t_pos 4 (CR = 0.00, CD = 4.00)\n"
            "  #5: ID1, q, d_pos 1; ID2, q, t_pos 1 (CR = 0.00, CD = 2.00)\n"
            "  #7: ID1, r, d_pos 2; ID2, r, t_pos 4 (CR = 0.00, CD = 2.00)\n"
            "\n");
  // #6 took over the slot of #4.
  EXPECT_EQ(g_search.hits.fe_sort, 3);
  EXPECT_EQ(leaves_text(), "p 0:3 r 2:4 | q 1:1 | r 2:4");
  // Of the two leaves of CD 2, the partition puts the later slot first.
  sort_leaves(0, g_search.hits.fe_sort - 1);
  EXPECT_EQ(leaves_text(), "p 0:3 r 2:4 | r 2:4 | q 1:1");
}

struct gap_case {
  const char* corpus;
  int max_driving_gap;
  int max_target_gap;
  const char* leaves;
};

TEST(HitStructure, GapLimitsAllowExactlyTheirNumberOfSkippedSymbols) {
  const gap_case cases[] = {
      {"[[(a x y b)] [(k a b)]]", 2, 0, "a 0:1 b 3:2"},
      {"[[(a x y b)] [(k a b)]]", 1, 0, "a 0:1 | b 3:2"},
      {"[[(a b)] [(k a x y b)]]", 0, 2, "a 0:1 b 1:4"},
      {"[[(a b)] [(k a x y b)]]", 0, 1, "a 0:1 | b 1:4"},
  };
  for (const gap_case& c : cases) {
    report_capture report;
    set_engine_defaults();
    g_search.options.MAX_DRIVING_GAP = c.max_driving_gap;
    g_search.options.MAX_TARGET_GAP = c.max_target_gap;
    const test_corpus loaded = prepare_engine(c.corpus);
    match_new_against_old(1);
    EXPECT_EQ(leaves_text(), c.leaves) << c.corpus << " " << c.max_driving_gap;
  }
}

TEST(HitStructure, NodeAtOrBelowFailScoreTakesNoChild) {
  struct fail_case {
    int fail_score;
    const char* leaves;
  };
  // With COST_FACTOR 0 the data symbols cost nothing: the first hit has CD 0.
  for (const fail_case& c : {fail_case{0, "a 0:1 | b 1:2"}, fail_case{-1, "a 0:1 b 1:2"}}) {
    report_capture report;
    set_engine_defaults();
    g_search.options.COST_FACTOR = 0.0;
    g_search.options.FAIL_SCORE = c.fail_score;
    const test_corpus loaded = prepare_engine("[[(a b)] [(k a b)]]");
    match_new_against_old(1);
    EXPECT_EQ(leaves_text(), c.leaves) << c.fail_score;
    EXPECT_EQ(leaf_at(0)->CD, 0.0);
  }
}

TEST(HitStructure, StatusRuleOfFirstAndLaterCycles) {
  struct status_case {
    int cycle;
    const char* leaves;
  };
  // Driving a:CNT b:ID; target k:ID a:CNT b:ID a:ID b:CNT.
  for (const status_case& c : {status_case{1, "a 0:1"}, status_case{2, "a 0:3 b 1:4"}}) {
    report_capture report;
    set_engine_defaults();
    const test_corpus loaded = prepare_engine("[[(a !b)] [(!k a !b !a b)]]");
    start_cycle(c.cycle);
    match_new_against_old(c.cycle);
    EXPECT_EQ(leaves_text(), c.leaves) << "cycle " << c.cycle;
  }
}

TEST(HitMatching, WindowOfFirstCycleAndCopyIntoStoredPattern) {
  struct window_case {
    int window_size;
    int cursor_position;  // -1: the cursor ended before the first symbol
    const char* stored;
    const char* leaves;
  };
  const window_case cases[] = {
      {0, 0, "a", ""},
      {2, 2, "a b a", "a 2:0"},
      {4, 4, "a b a c a", "a 2:0 a 4:2 | a 4:0"},
      {5, -1, "a b a c a", "a 2:0 a 4:2 | a 4:0"},
  };
  for (const window_case& c : cases) {
    report_capture report;
    set_engine_defaults();
    g_search.options.WINDOW_SIZE = c.window_size;
    const test_corpus loaded = prepare_engine("[[(a b a c a)] [(k a)]]");
    sequence* stored = new sequence;
    g_objects.Old->add_child(stored);
    g_search.stored_new_pattern = stored;
    child_link* cursor = nullptr;
    match_patterns(new_pattern(0), cursor, stored, parse_mode::learning, true);
    const int position =
        cursor == nullptr ? -1 : new_pattern(0)->get_int_pos_by_child(cursor->child);
    EXPECT_EQ(position, c.cursor_position) << c.window_size;
    // Each symbol is matched against the copies of the symbols before it.
    EXPECT_EQ(names_of(stored), c.stored) << c.window_size;
    EXPECT_EQ(leaves_text(), c.leaves) << c.window_size;
  }
}

TEST(HitMatching, LaterCyclesTakeTheWholePatternAndCopyNothing) {
  report_capture report;
  set_engine_defaults();
  // The driving a's (CNT) meet the target's ID a; b (ID) meets nothing.
  const test_corpus loaded = prepare_engine("[[(a !b a)] [(k !a)]]");
  sequence* stored = new sequence;
  g_objects.Old->add_child(stored);
  g_search.stored_new_pattern = stored;
  start_cycle(2);
  child_link* cursor = nullptr;
  match_patterns(new_pattern(0), cursor, old_pattern(0), parse_mode::learning, false);
  EXPECT_EQ(cursor, nullptr);
  match_patterns(new_pattern(0), cursor, stored, parse_mode::learning, false);
  EXPECT_EQ(stored->child_count(), 0);
  EXPECT_EQ(leaves_text(), "a 0:1 | a 2:1");
}

struct reference_case {
  int driving;  // positions in Old
  int target;
  const char* leaves;
};

TEST(HitMatching, ClassReferencesGiveThreeHits) {
  const reference_case cases[] = {
      // The reference "< %N >" of the sentence names the clause's class
      // symbol; "< %V >" names nothing in the clause, whose search stops at
      // its DS 1.
      {2, 0, "< 3:0 %N 4:1 > 5:5"},
      // The clause holds no reference; the sentence's is found from the
      // target side, and the hits keep the driving side first.
      {0, 2, "< 0:3 %N 1:4 > 5:5"},
      // The second reference names the other clause.
      {2, 1, "< 6:0 %V 7:1 > 8:5"},
      // A class symbol after the target's first DS is not searched.
      {2, 3, ""},
  };
  for (const reference_case& c : cases) {
    report_capture report;
    set_engine_defaults();
    const test_corpus loaded = prepare_engine(kReferenceCorpus);
    start_cycle(2);
    match_pairs(2, {{old_pattern(c.driving), old_pattern(c.target)}});
    EXPECT_EQ(leaves_text(), c.leaves) << c.driving << " " << c.target;
  }
}

TEST(HitMatching, ReferenceFailures) {
  report_capture report;
  set_engine_defaults();
  const test_corpus loaded = prepare_engine(kReferenceCorpus);
  sequence* clause = old_pattern(0);
  sequence* sentence = old_pattern(2);
  child_link* clause_start = clause->first_link();
  child_link* sentence_start = sentence->first_link();
  EXPECT_EQ(
      fatal_message_of([&] { record_hits(clause, nullptr, sentence, nullptr, nullptr, true); }),
      "Anomalous d_pos and t_pos in \t\t\t\trecord_hits().");
  EXPECT_EQ(fatal_message_of([&] {
              record_hits(clause, clause_start, sentence, sentence_start, nullptr, true);
            }),
            "Anomalous d_pos and t_pos in \t\t\t\trecord_hits().");
  // From the clause's j: a data symbol in a reference.
  child_link* j = clause_start->next->next->next;
  EXPECT_EQ(fatal_message_of([&] { record_hits(clause, j, sentence, nullptr, nullptr, true); }),
            "Symbol type anomaly in record_hits().");
}

TEST(HitMatching, ReferenceToTwoClassesDoesNotMatchAPatternOfOne) {
  report_capture report;
  set_engine_defaults();
  const test_corpus loaded = prepare_engine(kReferenceCorpus);
  start_cycle(2);
  // "< %N %V >" counts one class symbol found in the clause (%N), so it is a
  // reference, but its %V has no partner of that name: not a match, and not
  // one hit of it is recorded (not even its "<" and %N).
  match_pairs(2, {{old_pattern(4), old_pattern(0)}});
  EXPECT_EQ(leaves_text(), "");
  // From the other side the same.
  match_pairs(2, {{old_pattern(0), old_pattern(4)}});
  EXPECT_EQ(leaves_text(), "");
}

TEST(HitStructure, LaterCycleScoresStartFromThePatternCosts) {
  struct span_case {
    int fillers;  // symbols between a and b in the driving pattern
    bool scaled;  // span = (fillers + 1) * 2 is at most 100
  };
  for (const span_case& c : {span_case{49, true}, span_case{50, false}}) {
    report_capture report;
    set_engine_defaults();
    g_search.options.MAX_DRIVING_GAP = 60;
    std::string driving = "(!a";
    for (int i = 0; i < c.fillers; ++i) driving += " f";
    const test_corpus loaded = prepare_engine("[[" + driving + " !b)] [(a y b)]]");
    sequence* d = new_pattern(0);
    d->NSC = 50.0;
    d->EC = 20.0;
    start_cycle(2);
    match_new_against_old(2);
    ASSERT_EQ(g_search.hits.fe_sort, 1);
    hit_node* b_node = leaf_at(0);
    hit_node* a_node = b_node->parent;
    // The target pattern has no ID symbol: its EC is 0.
    const double a_ec = 0.0 + 20.0 - cost("a") * factor(1) - cost("a");
    EXPECT_DOUBLE_EQ(a_node->NSC, 50.0);
    EXPECT_DOUBLE_EQ(a_node->EC, a_ec);
    const int span = (c.fillers + 1) * 2;
    const double b_ec = a_ec - (c.scaled ? cost("b") * factor(span) : 0.0) - cost("b");
    EXPECT_DOUBLE_EQ(b_node->EC, b_ec) << span;
    EXPECT_DOUBLE_EQ(b_node->CD, 50.0 - b_ec);
    EXPECT_DOUBLE_EQ(b_node->CR, b_ec / 50.0);
  }
}

TEST(HitStructure, EqualScoresFollowTheQuicksortPartition) {
  struct order_case {
    std::vector<double> cds;
    std::vector<int> slots;
  };
  const order_case cases[] = {
      {{2, 2}, {1, 0}},
      {{2, 2, 2}, {1, 2, 0}},
      {{1, 2, 3}, {2, 1, 0}},
      {{3, 5, 5, 1, 5}, {1, 2, 4, 0, 3}},
  };
  for (const order_case& c : cases) {
    report_capture report;
    set_engine_defaults();
    // Five sequences of one hit each, in slots 0 to 4.
    const test_corpus loaded = prepare_engine("[[(a b c d e)] [(k e d c b a)]]");
    match_new_against_old(1);
    ASSERT_EQ(g_search.hits.fe_sort, 5);
    const int n = static_cast<int>(c.cds.size());
    for (int i = 0; i < n; ++i) leaf_at(i)->CD = c.cds[i];
    sort_leaves(0, n - 1);
    EXPECT_EQ(
        std::vector<int>(g_search.hits.leaf_index.begin(), g_search.hits.leaf_index.begin() + n),
        c.slots);
  }
}

TEST(HitPruning, OddCountRemovesTheLowerHalfAndReports) {
  report_capture report;
  set_engine_defaults();
  g_search.options.HIT_STRUCTURE_ROWS = 4;
  g_search.options.MAX_DRIVING_GAP = 0;
  g_search.options.MAX_TARGET_GAP = 0;
  // Sequences a b c, d e and f; g needs a fourth slot, so the structure is
  // pruned at three leaves and f, the lowest, goes. h would take over g's
  // slot, but every new node counts: a second purge removes g, and h starts
  // a sequence of its own.
  const test_corpus loaded = prepare_engine("[[(a b c d e f g h)] [(k a b c x d e y f z g h)]]");
  match_new_against_old(1);
  EXPECT_EQ(leaves_text(), "a 0:1 b 1:2 c 2:3 | d 3:5 e 4:6 | h 7:11");
  const std::string purge =
      "PURGING OF HIT_STRUCTURE (PATTERN 0, WINDOW 0, CYCLE 1)\n\n"
      "Value of fe_sort at start = 3\n\n"
      "Finding worst leaf nodes started and finished.\n"
      "(PATTERN 0, WINDOW 0, CYCLE 1)\n\n"
      "Number of items = 3,\n"
      "Sifting time = 0 seconds,\n"
      "Sifting time per item = 0 seconds\n\n"
      "Value of fe_sort at end = 2\n\n"
      "Current value of fe_sort is 0.67 of value before purging\n\n"
      "PURGE IS COMPLETED (PATTERN 0, WINDOW 0, CYCLE 1)\n\n";
  EXPECT_EQ(purge_report(report.text()), purge + purge);
}

TEST(HitPruning, TiesAndTheFailScoreFloorOfTheSelection) {
  struct tie_case {
    int fail_score;
    const char* leaves;
  };
  const tie_case cases[] = {
      // All five leaves have the same CD: the first two are the worst half.
      {-100, "c 2:4 | d 3:3 | e 4:2 | f 5:1"},
      // No CD is above FAIL_SCORE: the maximum stays FAIL_SCORE at position
      // 0, so every later leaf replaces the first entry and the last one
      // stays there.
      {100, "a 0:6 | c 2:4 | d 3:3 | f 5:1"},
  };
  for (const tie_case& c : cases) {
    report_capture report;
    set_engine_defaults();
    g_search.options.HIT_STRUCTURE_ROWS = 6;
    g_search.options.FAIL_SCORE = c.fail_score;
    const test_corpus loaded = prepare_engine("[[(a b c d e f)] [(k f e d c b a)]]");
    match_new_against_old(1);
    EXPECT_EQ(leaves_text(), c.leaves) << c.fail_score;
    EXPECT_NE(report.text().find("Current value of fe_sort is 0.60 of value before purging"),
              std::string::npos);
  }
}

TEST(HitPruning, RemovedLeafTakesItsChildlessAncestors) {
  report_capture report;
  set_engine_defaults();
  g_search.options.HIT_STRUCTURE_ROWS = 4;
  // a and b are cheap data symbols; x, y and z are ID symbols of other
  // patterns (type DS), whose costs COST_FACTOR leaves alone.
  g_search.options.COST_FACTOR = 0.1;
  const test_corpus loaded =
      prepare_engine("[[(a b x y z)] [(k a b) (m x) (n y) (p z) (x r) (y s) (z t)]]");
  match_new_against_old(1);
  // z needs a fourth slot; the sequence a b is the lowest of three, and a
  // goes with its only child b.
  EXPECT_EQ(leaves_text(), "x 2:1 | y 3:1 | z 4:1");
  EXPECT_EQ(g_objects.hit_root->child_nodes().size(), 3u);
}

TEST(HitStructure, FailuresReleaseThePendingNodes) {
  struct failure_case {
    const char* corpus;
    int rows;
    const char* message;
  };
  const failure_case cases[] = {
      // The first hit needs a purge, which needs two leaves.
      {"[[(a)] [(k a)]]", 1, "Too few entries in half_list[]"},
      // b extends three sequences; after the purge it still extends two.
      {"[[(a a a b)] [(k a b)]]", 4, "Too little space in leaf_array[]"},
  };
  for (const failure_case& c : cases) {
    report_capture report;
    set_engine_defaults();
    g_search.options.HIT_STRUCTURE_ROWS = c.rows;
    const test_corpus loaded = prepare_engine(c.corpus);
    EXPECT_EQ(fatal_message_of([] { match_new_against_old(1); }), c.message);
  }

  report_capture report;
  set_engine_defaults();
  const test_corpus loaded = prepare_engine("[[(a b)] [(k a b)]]");
  match_new_against_old(1);
  // A hit at the leaf's own positions spans 0.
  hit_node* leaf = leaf_at(0);
  hit_node* hit = g_objects.hit_template;
  hit->driving_symbol = leaf->driving_symbol;
  hit->target_symbol = leaf->target_symbol;
  hit->d_pos = leaf->d_pos;
  hit->t_pos = leaf->t_pos;
  EXPECT_EQ(fatal_message_of([&] { make_hit_node(leaf, true); }),
            "Invalid value for span in make_hit_node");
  // Tables of another size than HIT_STRUCTURE_ROWS.
  g_search.options.HIT_STRUCTURE_ROWS = 2000;
  EXPECT_EQ(fatal_message_of([] { reset_hit_structure(); }),
            "The hit structure tables are not allocated");
}

TEST(HitStructure, OneHitMakesAtMost9999Nodes) {
  report_capture report;
  set_engine_defaults();
  g_search.options.HIT_STRUCTURE_ROWS = 100000;
  g_search.options.MAX_DRIVING_GAP = 100;
  g_search.options.MAX_TARGET_GAP = 100;
  // Twelve a's against twelve a's: every hit extends every sequence that
  // ends before it, and the number of sequences grows until one hit would
  // make 10000 nodes.
  std::string a12;
  for (int i = 0; i < 12; ++i) a12 += " a";
  const test_corpus loaded = prepare_engine("[[(" + a12 + ")] [(k" + a12 + ")]]");
  EXPECT_EQ(fatal_message_of([] { match_new_against_old(1); }), "hit_node_array[] is too small.");
}

TEST(HitStructure, LiftedNodesOfOneHitStopAtTheBoundGiven) {
  struct bound_case {
    long long bound;      // 0: unbounded
    int symbols;          // equal symbols in New and in Old
    const char* message;  // "": the matching completes
  };
  // Eight a's against eight make at most 817 nodes for one hit.
  const bound_case cases[] = {
      {0, 8, ""},
      {817, 8, ""},
      {816, 8, "hit_node_array[] is too small."},
      {1, 3, "hit_node_array[] is too small."},
  };
  for (const bound_case& c : cases) {
    report_capture report;
    set_engine_defaults();
    g_search.limits = table_limits(true, c.bound);
    g_search.options.HIT_STRUCTURE_ROWS = 100000;
    g_search.options.MAX_DRIVING_GAP = 100;
    g_search.options.MAX_TARGET_GAP = 100;
    std::string a;
    for (int i = 0; i < c.symbols; ++i) a += " a";
    const test_corpus loaded = prepare_engine("[[(" + a + ")] [(k" + a + ")]]");
    if (*c.message == '\0') {
      match_new_against_old(1);
      EXPECT_GT(g_search.hits.fe_sort, 0) << c.bound;
      continue;
    }
    try {
      match_new_against_old(1);
      ADD_FAILURE() << "no failure with the bound " << c.bound;
    } catch (const run_end& end) {
      EXPECT_EQ(end.message(), c.message);
      EXPECT_EQ(end.explanation(), "one hit of the search would make more than " +
                                       std::to_string(c.bound) +
                                       " hit nodes, the bound of --max-hit-nodes (repetitive "
                                       "patterns): lower HIT_STRUCTURE_ROWS, or raise the bound");
    }
  }
}

}  // namespace
