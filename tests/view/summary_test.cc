#include "view/summary.h"

#include <gtest/gtest.h>

#include <string>

#include "view/grammar_listing.h"
#include "view/small_report.h"

namespace view {
namespace {

TEST(Summary, CompleteRun) {
  const summary facts = summarize(kSmallReport);
  EXPECT_TRUE(facts.end.completed);
  EXPECT_EQ(facts.input_file, "corpus");
  EXPECT_EQ(facts.time, "02:07, Wednesday, March 05, 2031");
  ASSERT_EQ(facts.parameters.size(), 3u);
  EXPECT_EQ(facts.parameters[1].name, "ALIGNMENT_FORMAT");
  EXPECT_EQ(facts.parameters[1].value, "H");

  ASSERT_EQ(facts.patterns.size(), 2u);
  const new_pattern_result& first = facts.patterns[0];
  EXPECT_EQ(first.pattern, "ID1 (a b)");  // unwrapped
  EXPECT_TRUE(first.has_best);
  EXPECT_EQ(first.best.id, "ID9");
  EXPECT_EQ(first.best.nsc, "180.16");
  EXPECT_EQ(first.best.ec, "21.09");
  EXPECT_EQ(first.best.cr, "0.12");
  EXPECT_EQ(first.best.cd, "159.07");
  EXPECT_EQ(first.best.absolute_p, "4.48163579707e-07");
  EXPECT_EQ(first.best_id, "p1-best");
  // The second pattern found nothing in window 1 and ID12 in window 2.
  EXPECT_TRUE(facts.patterns[1].has_best);
  EXPECT_EQ(facts.patterns[1].best.id, "ID12");
  EXPECT_EQ(facts.patterns[1].best_id, "p2-w2-best");

  ASSERT_TRUE(facts.has_best_grammar);
  EXPECT_EQ(facts.best_grammar.id, "7");
  EXPECT_EQ(facts.best_grammar.g, "20.50");
  EXPECT_EQ(facts.best_grammar.e, "2.00");
  EXPECT_EQ(facts.best_grammar.score, "22.50");
  ASSERT_TRUE(facts.has_cleaned_grammar);
  EXPECT_EQ(facts.cleaned_grammar.score, "20.50");
  ASSERT_TRUE(facts.has_naive_grammar);
  EXPECT_EQ(facts.naive_grammar.id, "1");
  EXPECT_EQ(facts.naive_grammar.score, "27.00");
}

TEST(Summary, RunEndedByAFatalError) {
  const std::string report =
      std::string(kSmallReport.substr(0, kSmallReport.find("NEXT PATTERN FROM NEW:\n\nID2"))) +
      "End of ID symbols not found in \t\t\t\tsequence::add_ID_symbols().\n\n";
  const summary facts = summarize(report);
  EXPECT_FALSE(facts.end.completed);
  EXPECT_FALSE(facts.end.cut_off);
  EXPECT_EQ(facts.end.message,
            "End of ID symbols not found in \t\t\t\tsequence::add_ID_symbols().");
  EXPECT_EQ(facts.parameters.size(), 3u);
  ASSERT_EQ(facts.patterns.size(), 1u);  // the second was never reached
  EXPECT_EQ(facts.patterns[0].best.id, "ID9");
  EXPECT_FALSE(facts.has_best_grammar);
  EXPECT_FALSE(facts.has_cleaned_grammar);
  EXPECT_FALSE(facts.has_naive_grammar);
}

TEST(Summary, ReportEndingInTheParameterEcho) {
  const std::string report =
      std::string(kSmallReport.substr(0, kSmallReport.find("ALIGNMENT_FORMAT"))) +
      "Invalid parameter\n\n";
  const summary facts = summarize(report);
  ASSERT_EQ(facts.parameters.size(), 1u);
  EXPECT_EQ(facts.parameters[0].name, "PROBABILITIES");
  EXPECT_EQ(facts.end.message, "Invalid parameter");
  EXPECT_TRUE(facts.patterns.empty());
}

TEST(GrammarListing, ReadsGrammarsWithWrappedPatterns) {
  const std::vector<grammar_listing> grammars = read_grammars(
      "FINAL SET OF GRAMMARS:\n\nGrammar ID7, G = 20.50, E = 2.00, score = 22.50:\n\n"
      "ID4: (< %1 4 a b >)\n\nID5: (< %2 5 a\n c >)\n\n"
      "Grammar ID8, G = -nan, E = 4.00, score = -nan:\n\nID3: (< %S 0 a b >)\n\n"
      "Size of best grammar found: 20\n\nID99: not a pattern of a grammar\n\n");
  ASSERT_EQ(grammars.size(), 2u);
  EXPECT_EQ(grammars[0].id, "7");
  EXPECT_EQ(grammars[0].patterns,
            (std::vector<std::string>{"ID4: (< %1 4 a b >)", "ID5: (< %2 5 a c >)"}));
  EXPECT_EQ(grammars[1].g, "-nan");
  EXPECT_EQ(grammars[1].score, "-nan");
  EXPECT_EQ(grammars[1].patterns.size(), 1u);

  grammar_listing g;
  EXPECT_FALSE(read_grammar_heading("Grammar IDx, G = 1, E = 2, score = 3:", g));
  EXPECT_FALSE(read_grammar_heading("Grammar ID7, G = 1, E = 2, score = 3", g));
}

}  // namespace
}  // namespace view
