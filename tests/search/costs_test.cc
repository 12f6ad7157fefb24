// Unit tests of frequencies and costs: the cost of a type as formed from its
// share of the total frequency, weighting by pattern frequency, the
// COST_FACTOR rule, the listing and its average, and the failures.
#include "search/costs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "model/global_objects.h"
#include "model/group.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "search/search_state.h"
#include "support/report_capture.h"
#include "support/test_corpus.h"

namespace {

const std::string kListingHead = "FREQUENCIES OF SYMBOL TYPES\nAND INFORMATION COSTS (IN BITS)\n\n";

// set_up_alphabet() on the corpus text, as the first pass does it, the
// corpus kept in loaded; returns the report it writes.
std::string set_up(report_capture& report, test_corpus& loaded, const std::string& corpus,
                   double cost_factor) {
  loaded = load_test_corpus(corpus);
  g_search.options.COST_FACTOR = cost_factor;
  set_up_alphabet(loaded.root(), loaded.id_marks());
  return report.text();
}

TEST(SetBitCosts, CostIsTheBase2LogarithmOfTheShare) {
  report_capture report;
  test_corpus loaded;
  std::string text = set_up(report, loaded, "[[(a a a b)] []]", 1.0);
  EXPECT_EQ(text, "Original alphabet size = 2\n\n" + kListingHead +
                      "a, Fr = 3, bit_cost = 0.42\n"
                      "b, Fr = 1, bit_cost = 2.00\n"
                      "\nAverage of bit_costs for symbol types = 1.21\n\n");
  // Formed as the common logarithm of 1 / p over that of 2, to the last bit
  // (volatile keeps the compiler from folding the reference).
  volatile double p = 3.0 / 4.0;
  volatile double two = 2.0;
  symbol* a = symbol_at(new_pattern(0), 0);
  EXPECT_EQ(a->bit_cost, std::log10(1.0 / p) / std::log10(two));
  EXPECT_EQ(a->frequency, 3);
  EXPECT_EQ(symbol_at(new_pattern(0), 3)->bit_cost, 2.0);
}

TEST(SetBitCosts, FrequenciesCountPatternFrequencies) {
  const struct {
    const char* corpus;
    const char* listing;
  } cases[] = {
      // a twice in a pattern of frequency 5; b in New and Old.
      {"[[(a b a)*5] [(!b c)*2]]",
       "a, Fr = 10, bit_cost = 0.93\nb, Fr = 7, bit_cost = 1.44\nc, Fr = 2, bit_cost = 3.25\n"},
      // A type of frequency 0 costs 0, not an infinite cost.
      {"[[(d)*0 (e)*3] []]", "d, Fr = 0, bit_cost = 0.00\ne, Fr = 3, bit_cost = 0.00\n"},
      // All frequencies 0: no type has a share.
      {"[[(d)*0] [(!e)*0]]", "d, Fr = 0, bit_cost = 0.00\ne, Fr = 0, bit_cost = 0.00\n"},
  };
  for (const auto& c : cases) {
    report_capture report;
    test_corpus loaded;
    std::string text = set_up(report, loaded, c.corpus, 1.0);
    EXPECT_NE(text.find(kListingHead + c.listing + "\n"), std::string::npos) << text;
  }
}

TEST(SetBitCosts, CostFactorScalesDataTypesOnly) {
  // Seven types of frequency 1 cost log2(7) = 2.81 each; x and y are DATA.
  const char* corpus = "[[(< %c #d x >)] [(!k y)]]";
  const struct {
    double factor;
    const char* data_cost;
    const char* average;
  } cases[] = {{0.0, "0.00", "2.01"}, {1.0, "2.81", "2.81"}, {0.5, "1.40", "2.41"}};
  for (const auto& c : cases) {
    report_capture report;
    test_corpus loaded;
    std::string text = set_up(report, loaded, corpus, c.factor);
    std::string data = c.data_cost;
    EXPECT_EQ(text.substr(text.find(kListingHead)),
              kListingHead + "#d, Fr = 1, bit_cost = 2.81\n%c, Fr = 1, bit_cost = 2.81\n" +
                  "<, Fr = 1, bit_cost = 2.81\n>, Fr = 1, bit_cost = 2.81\n" +
                  "k, Fr = 1, bit_cost = 2.81\nx, Fr = 1, bit_cost = " + data +
                  "\ny, Fr = 1, bit_cost = " + data +
                  "\n\nAverage of bit_costs for symbol types = " + c.average + "\n\n")
        << c.factor;
    // The patterns take the scaled costs.
    EXPECT_EQ(symbol_at(old_pattern(0), 1)->bit_cost, symbol_at(new_pattern(0), 3)->bit_cost);
  }
}

TEST(SetBitCosts, EmptyAlphabetAveragesToZero) {
  report_capture report;
  test_corpus loaded;
  EXPECT_EQ(set_up(report, loaded, "[[()] []]", 1.0),
            "Original alphabet size = 0\n\n" + kListingHead +
                "\nAverage of bit_costs for symbol types = "
                "0.00\n\n");
}

// An alphabet of count types named t0, t1, ... of frequency 1.
std::unique_ptr<group> alphabet_of(int count) {
  auto alphabet = std::make_unique<group>();
  for (int i = 0; i < count; ++i) {
    std::string name = "t" + std::to_string(i);
    alphabet->add_child(new symbol(name.c_str(), 1, -1));
  }
  return alphabet;
}

TEST(ComputeBitCosts, CostFactorScalesDataTypesAndNothingIsWritten) {
  // Four types of frequency 1 cost log2(4) = 2 bits each, DATA ones scaled.
  const struct {
    double factor;
    double data_cost;
    double average;
  } cases[] = {{0.0, 0.0, 1.0}, {1.0, 2.0, 2.0}, {0.5, 1.0, 1.5}};
  for (const auto& c : cases) {
    report_capture report;
    g_search.options.COST_FACTOR = c.factor;
    std::unique_ptr<group> types = alphabet_of(4);
    const symbol_type kinds[] = {symbol_type::DATA, symbol_type::CCS, symbol_type::DATA,
                                 symbol_type::LB};
    int i = 0;
    for (child_link* t = types->first_link(); t != nullptr; t = t->next)
      static_cast<symbol*>(t->child)->type = kinds[i++];
    compute_bit_costs(types.get());
    i = 0;
    for (child_link* t = types->first_link(); t != nullptr; t = t->next, ++i)
      EXPECT_DOUBLE_EQ(static_cast<symbol*>(t->child)->bit_cost,
                       kinds[i] == symbol_type::DATA ? c.data_cost : 2.0)
          << c.factor << " " << i;
    EXPECT_DOUBLE_EQ(average_bit_cost(types.get()), c.average) << c.factor;
    EXPECT_EQ(report.text(), "") << c.factor;
  }
  group empty;
  EXPECT_EQ(average_bit_cost(&empty), 0.0);
}

TEST(ComputeInformationCosts, CostsAtMost999Types) {
  report_capture report;
  std::unique_ptr<group> types = alphabet_of(999);
  compute_information_costs(types.get());
  volatile double p = 1.0 / 999;
  volatile double two = 2.0;
  EXPECT_EQ(static_cast<symbol*>(types->find_previous_link(nullptr)->child)->bit_cost,
            std::log10(1.0 / p) / std::log10(two));
  types = alphabet_of(1000);
  EXPECT_EQ(fatal_message_of([&] { compute_information_costs(types.get()); }),
            "sfe_array[] is too small");
}

TEST(CompileFrequencies, Failures) {
  report_capture report;
  const test_corpus loaded = load_test_corpus("[[(a b)] [(a a)*2147483647]]");
  std::unique_ptr<group> only_a(new group);
  only_a->add_child(new symbol("a", 1, -1));
  EXPECT_EQ(fatal_message_of([&] { compile_alphabet_frequencies(only_a.get(), {g_objects.New}); }),
            "symbol_type not found in \t\t\t\t\tgroup::compile_frequencies");
  EXPECT_EQ(fatal_message_of([&] { compile_alphabet_frequencies(only_a.get(), {g_objects.Old}); }),
            "Frequency overflow in group::compile_frequencies");
}

TEST(CopyCostsToPatterns, NamesWithoutTypeStayUnchanged) {
  report_capture report;
  const test_corpus loaded = load_test_corpus("[[(a b)] [(b a)]]");
  group types;
  auto* a = new symbol("a", 1, -1);
  a->frequency = 4;
  a->bit_cost = 1.5;
  types.add_child(a);
  copy_costs_to_patterns(&types);
  for (symbol* s : {symbol_at(new_pattern(0), 0), symbol_at(old_pattern(0), 1)}) {
    EXPECT_EQ(s->frequency, 4);
    EXPECT_EQ(s->bit_cost, 1.5);
  }
  symbol* b = symbol_at(new_pattern(0), 1);
  EXPECT_EQ(b->frequency, 1);
  EXPECT_EQ(b->bit_cost, -1.0);
}

}  // namespace
