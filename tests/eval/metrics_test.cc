// The metrics against figures worked out by hand: tables of small cases,
// with the edge cases (no boundary, an empty lexicon, a single class).
#include "eval/metrics.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace eval {
namespace {

constexpr double kNone = -1;  // an undefined figure in the tables

void expect_figure(const std::optional<double>& got, double want, const std::string& what) {
  if (want == kNone) {
    EXPECT_FALSE(got.has_value()) << what;
  } else {
    ASSERT_TRUE(got.has_value()) << what;
    EXPECT_NEAR(*got, want, 1e-12) << what;
  }
}

struct expected_counts {
  long predicted, gold, correct;
  double precision, recall, f;
};

void expect_counts(const counts& c, const expected_counts& e, const std::string& what) {
  EXPECT_EQ(c.predicted, e.predicted) << what;
  EXPECT_EQ(c.gold, e.gold) << what;
  EXPECT_EQ(c.correct, e.correct) << what;
  expect_figure(c.precision(), e.precision, what + " precision");
  expect_figure(c.recall(), e.recall, what + " recall");
  expect_figure(c.f_score(), e.f, what + " F");
}

TEST(Counts, FiguresAndUndefinedOnes) {
  const struct {
    counts c;
    double precision, recall, f;
  } cases[] = {
      {{0, 0, 0}, kNone, kNone, kNone},  // nothing at all
      {{2, 0, 0}, 0, kNone, kNone},      // nothing in the gold
      {{0, 3, 0}, kNone, 0, kNone},      // nothing predicted
      {{2, 4, 0}, 0, 0, 0},              // nothing right: F is 0
      {{2, 4, 2}, 1, 0.5, 2.0 / 3},
      {{4, 4, 2}, 0.5, 0.5, 0.5},
  };
  for (const auto& t : cases) {
    const std::string what = std::to_string(t.c.predicted) + "/" + std::to_string(t.c.gold) + "/" +
                             std::to_string(t.c.correct);
    expect_figure(t.c.precision(), t.precision, what + " precision");
    expect_figure(t.c.recall(), t.recall, what + " recall");
    expect_figure(t.c.f_score(), t.f, what + " F");
  }
}

std::vector<std::string> letters(const std::string& text) {
  std::vector<std::string> out;
  for (char c : text) out.push_back(std::string(1, c));
  return out;
}

TEST(Segmentation, TableOfCases) {
  struct utterance {
    std::vector<std::string> symbols;
    std::vector<int> predicted, gold;
  };
  const struct {
    const char* name;
    std::vector<utterance> utterances;
    expected_counts boundaries, tokens, lexicon;
  } cases[] = {
      {"right",
       {{letters("abcd"), {2, 4}, {2, 4}}},
       {1, 1, 1, 1, 1, 1},
       {2, 2, 2, 1, 1, 1},
       {2, 2, 2, 1, 1, 1}},
      // One word predicted: no boundary, so no precision of boundaries.
      {"no predicted boundary",
       {{letters("abcd"), {4}, {2, 4}}},
       {0, 1, 0, kNone, 0, kNone},
       {1, 2, 0, 0, 0, 0},
       {1, 2, 0, 0, 0, 0}},
      // The gold has no boundary: no recall of boundaries.
      {"no gold boundary",
       {{letters("abcd"), {1, 2, 3, 4}, {4}}},
       {3, 0, 0, 0, kNone, kNone},
       {4, 1, 0, 0, 0, 0},
       {4, 1, 0, 0, 0, 0}},
      // ab|c|def against ab|cdef: one boundary of two right, the token ab.
      {"partly right",
       {{letters("abcdef"), {2, 3, 6}, {2, 6}}},
       {2, 1, 1, 0.5, 1, 2.0 / 3},
       {3, 2, 1, 1.0 / 3, 0.5, 0.4},
       {3, 2, 1, 1.0 / 3, 0.5, 0.4}},
      // A token is right only when both its edges are: a|bc|d against ab|cd
      // has one boundary right and no token.
      {"edges shifted",
       {{letters("abcd"), {1, 3, 4}, {2, 4}}},
       {2, 1, 0, 0, 0, 0},
       {3, 2, 0, 0, 0, 0},
       {3, 2, 0, 0, 0, 0}},
      // Types are counted once over all utterances.
      {"two utterances",
       {{letters("abab"), {2, 4}, {2, 4}}, {letters("ab"), {1, 2}, {2}}},
       {2, 1, 1, 0.5, 1, 2.0 / 3},
       {4, 3, 2, 0.5, 2.0 / 3, 4.0 / 7},
       {3, 1, 1, 1.0 / 3, 1, 0.5}},
      // An utterance of no symbols: no word, an empty lexicon.
      {"empty utterance",
       {{{}, {}, {}}},
       {0, 0, 0, kNone, kNone, kNone},
       {0, 0, 0, kNone, kNone, kNone},
       {0, 0, 0, kNone, kNone, kNone}},
      // Types are symbol sequences: ab c and a bc are different words.
      {"symbols of several letters",
       {{{"ab", "c"}, {2}, {2}}, {{"a", "bc"}, {2}, {1, 2}}},
       {0, 1, 0, kNone, 0, kNone},
       {2, 3, 1, 0.5, 1.0 / 3, 0.4},
       {2, 3, 1, 0.5, 1.0 / 3, 0.4}},
  };
  for (const auto& t : cases) {
    std::vector<segmented> predicted, gold;
    for (const utterance& u : t.utterances) {
      predicted.push_back({u.symbols, u.predicted});
      gold.push_back({u.symbols, u.gold});
    }
    const segmentation_counts s = score_segmentation(predicted, gold);
    expect_counts(s.boundaries, t.boundaries, std::string(t.name) + ": boundaries");
    expect_counts(s.tokens, t.tokens, std::string(t.name) + ": tokens");
    expect_counts(s.lexicon, t.lexicon, std::string(t.name) + ": lexicon");
  }
}

TEST(Segmentation, Baselines) {
  EXPECT_EQ(every_symbol_a_word(3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(every_symbol_a_word(0), std::vector<int>{});
  EXPECT_EQ(one_word(5), std::vector<int>{5});
  EXPECT_EQ(one_word(0), std::vector<int>{});
}

TEST(Brackets, TableOfCases) {
  const struct {
    const char* name;
    std::vector<int> lengths;
    std::vector<std::vector<span>> predicted, gold;
    expected_counts want;
  } cases[] = {
      // The whole pattern and single symbols are no brackets.
      {"filtered",
       {5},
       {{{0, 2}, {2, 5}, {0, 5}, {3, 4}}},
       {{{0, 2}, {0, 5}, {1, 5}}},
       {2, 2, 1, 0.5, 0.5, 0.5}},
      {"duplicates once", {3}, {{{0, 2}, {0, 2}}}, {{{0, 2}}}, {1, 1, 1, 1, 1, 1}},
      {"nothing but the whole",
       {4},
       {{{0, 4}}},
       {{{0, 4}, {2, 3}}},
       {0, 0, 0, kNone, kNone, kNone}},
      {"two patterns",
       {4, 3},
       {{{0, 2}, {2, 4}}, {{1, 3}}},
       {{{0, 2}}, {{0, 2}}},
       {3, 2, 1, 1.0 / 3, 0.5, 0.4}},
      // The same span in two patterns is two brackets.
      {"per pattern", {3, 3}, {{{0, 2}}, {{0, 2}}}, {{{0, 2}}, {{0, 2}}}, {2, 2, 2, 1, 1, 1}},
  };
  for (const auto& t : cases) {
    expect_counts(score_brackets(t.lengths, t.predicted, t.gold), t.want, t.name);
  }
}

TEST(Brackets, RightBranching) {
  EXPECT_EQ(right_branching(4), (std::vector<span>{{1, 4}, {2, 4}}));
  EXPECT_EQ(right_branching(3), (std::vector<span>{{1, 3}}));
  for (int n : {0, 1, 2}) EXPECT_TRUE(right_branching(n).empty()) << n;
}

TEST(Classes, TableOfCases) {
  const struct {
    const char* name;
    std::vector<class_item> items;
    long predicted_classes, gold_classes, several;
    double many_to_one, purity, inverse_purity, homogeneity, completeness, v;
  } cases[] = {
      {"a single class", {{0, {0}}, {0, {0}}, {0, {0}}}, 1, 1, 0, 1, 1, 1, 1, 1, 1},
      {"one predicted class of two gold ones", {{0, {0}}, {0, {1}}}, 1, 2, 0, 0.5, 0.5, 1, 0, 1, 0},
      // c0 = {a, a}, c1 = {a, b}: c1 maps to a (the tie to the smaller number).
      {"worked example",
       {{0, {0}}, {0, {0}}, {1, {0}}, {1, {1}}},
       2,
       2,
       0,
       0.75,
       0.75,
       0.75,
       0.3836885465963443,
       0.31127812445913283,
       0.34371101848545077},
      // A word of classes a and b counts as b, the class its cluster maps to.
      {"several gold classes, right in any", {{0, {0, 1}}, {0, {1}}}, 1, 1, 1, 1, 1, 1, 1, 1, 1},
      // Its cluster maps to a, which it does not hold: it counts as b.
      {"several gold classes, wrong in all",
       {{0, {0}}, {0, {0}}, {0, {1, 2}}},
       1,
       2,
       1,
       2.0 / 3,
       2.0 / 3,
       1,
       0,
       1,
       0},
  };
  for (const auto& t : cases) {
    const std::optional<class_scores> s = score_classes(t.items);
    ASSERT_TRUE(s.has_value()) << t.name;
    EXPECT_EQ(s->words, static_cast<long>(t.items.size())) << t.name;
    EXPECT_EQ(s->predicted_classes, t.predicted_classes) << t.name;
    EXPECT_EQ(s->gold_classes, t.gold_classes) << t.name;
    EXPECT_EQ(s->several, t.several) << t.name;
    EXPECT_NEAR(s->many_to_one, t.many_to_one, 1e-12) << t.name;
    EXPECT_NEAR(s->purity, t.purity, 1e-12) << t.name;
    EXPECT_NEAR(s->inverse_purity, t.inverse_purity, 1e-12) << t.name;
    EXPECT_NEAR(s->homogeneity, t.homogeneity, 1e-12) << t.name;
    EXPECT_NEAR(s->completeness, t.completeness, 1e-12) << t.name;
    EXPECT_NEAR(s->v_measure, t.v, 1e-12) << t.name;
  }
}

TEST(Classes, NoWordNoScore) { EXPECT_FALSE(score_classes({}).has_value()); }

TEST(Classes, OneClassPerWordBaseline) {
  const std::vector<class_item> items = {{0, {0}}, {0, {0}}, {1, {1}}};
  const std::vector<class_item> apart = one_class_per_word(items);
  ASSERT_EQ(apart.size(), 3u);
  EXPECT_EQ(apart[0].predicted, 0);
  EXPECT_EQ(apart[1].predicted, 1);
  EXPECT_EQ(apart[2].predicted, 2);
  EXPECT_EQ(apart[2].gold, std::vector<long>{1});
  const std::optional<class_scores> s = score_classes(apart);
  ASSERT_TRUE(s.has_value());
  EXPECT_DOUBLE_EQ(s->many_to_one, 1);
  EXPECT_DOUBLE_EQ(s->purity, 1);
  EXPECT_NEAR(s->inverse_purity, 2.0 / 3, 1e-12);
  EXPECT_NEAR(s->homogeneity, 1, 1e-12);
  EXPECT_NEAR(s->completeness, 0.579380164285695, 1e-12);
  EXPECT_NEAR(s->v_measure, 0.733680436651211, 1e-12);
}

}  // namespace
}  // namespace eval
