/*
 * Checks the way from a report's text to the conclusion shown on the page. summarize collects the
 * facts, judge weighs them, with a plot file's data if there is one, and gives a kind, a sentence
 * and a warning, and append_summary writes these as HTML. The reading of grammar listings and the
 * display of parameter values are tested on their own. Most inputs are kSmallReport cut short or,
 * through report_with, given other grammar lines, so a change to that text affects nearly all
 * tests here.
 */
#include "view/summary.h"

#include <gtest/gtest.h>

#include <string>

#include "view/grammar_listing.h"
#include "view/html.h"
#include "view/plot_file.h"
#include "view/small_report.h"
#include "view/summary_view.h"
#include "view/verdict.h"

namespace view {
namespace {

TEST(Summary, CompleteRun) {
  const summary facts = summarize(kSmallReport);
  EXPECT_TRUE(facts.end.completed);
  EXPECT_EQ(facts.input_file, "corpus");
  EXPECT_EQ(facts.time, "02:07, Wednesday, March 05, 2031");
  // Asserted rather than expected, because the lines below index into the vector.
  ASSERT_EQ(facts.parameters.size(), 3u);
  EXPECT_EQ(facts.parameters[1].name, "ALIGNMENT_FORMAT");
  EXPECT_EQ(facts.parameters[1].value, "H");

  ASSERT_EQ(facts.patterns.size(), 2u);
  const new_pattern_result& first = facts.patterns[0];
  EXPECT_EQ(first.pattern, "ID1 (a b)");  // unwrapped
  EXPECT_TRUE(first.has_best);
  EXPECT_EQ(first.best.id, "ID9");
  // The figures are compared as text: they keep the digits and the exponent of the report instead
  // of being parsed and printed again.
  EXPECT_EQ(first.best.nsc, "180.16");
  EXPECT_EQ(first.best.ec, "21.09");
  EXPECT_EQ(first.best.cr, "0.12");
  EXPECT_EQ(first.best.cd, "159.07");
  EXPECT_EQ(first.best.absolute_p, "4.48163579707e-07");
  // The anchor of the section that holds the best alignment, the same id that split_into_sections
  // gives it.
  EXPECT_EQ(first.best_id, "p1-best");
  // The second pattern found nothing in window 1 and ID12 in window 2.
  EXPECT_TRUE(facts.patterns[1].has_best);
  EXPECT_EQ(facts.patterns[1].best.id, "ID12");
  // Follows the window where the alignment was found. p2-best exists too, but its section says
  // that none was found.
  EXPECT_EQ(facts.patterns[1].best_id, "p2-w2-best");

  ASSERT_TRUE(facts.has_best_grammar);
  // Grammar ids are kept without their "ID", unlike the alignment ids above.
  EXPECT_EQ(facts.best_grammar.id, "7");
  EXPECT_EQ(facts.best_grammar.g, "20.50");
  EXPECT_EQ(facts.best_grammar.e, "2.00");
  EXPECT_EQ(facts.best_grammar.score, "22.50");
  EXPECT_EQ(facts.best_grammar.patterns,
            (std::vector<std::string>{"ID4: (< %1 4 a b >)", "ID5: (< %2 5 a c >)"}));
  EXPECT_FALSE(facts.best_patterns_cut);
  // Counts the New patterns met in grammar forming, and those among them without a full alignment.
  EXPECT_EQ(facts.beam.new_patterns, 2);
  EXPECT_EQ(facts.beam.unexplained, 0);
  ASSERT_TRUE(facts.has_cleaned_grammar);
  // The cleaned grammar has a score of its own, lower than the 22.50 of the best grammar. The
  // verdict quotes the 22.50.
  EXPECT_EQ(facts.cleaned_grammar.score, "20.50");
  ASSERT_TRUE(facts.has_naive_grammar);
  EXPECT_EQ(facts.naive_grammar.id, "1");
  EXPECT_EQ(facts.naive_grammar.score, "27.00");
}

TEST(Summary, RunEndedByAFatalError) {
  // The search text goes on to ID2 because the heading alone would match New pattern 1 first. The
  // cut keeps everything about that first pattern.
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
  // The run stopped before any grammar was listed, so these flags are false and the grammar fields
  // hold nothing to read.
  EXPECT_FALSE(facts.has_best_grammar);
  EXPECT_FALSE(facts.has_cleaned_grammar);
  EXPECT_FALSE(facts.has_naive_grammar);
}

TEST(Summary, RunStoppedByASignal) {
  const std::string closing =
      "Run interrupted by SIGTERM in the learning pass after 1 of 2 New patterns.";
  // The closing line stands after the results of New pattern 1 and ends with a single line break,
  // which is enough for it to count as the run's own ending.
  const std::string report =
      std::string(kSmallReport.substr(0, kSmallReport.find("NEXT PATTERN FROM NEW:\n\nID2"))) +
      closing + "\n";
  const summary facts = summarize(report);
  EXPECT_TRUE(facts.end.interrupted);
  EXPECT_FALSE(facts.end.completed);
  EXPECT_FALSE(facts.end.cut_off);
  EXPECT_EQ(facts.end.message, closing);
  ASSERT_EQ(facts.patterns.size(), 1u);
  // A null plot means that no plot file was given. For an interrupted run the verdict needs none:
  // its sentence is the closing line itself.
  const verdict v = judge(facts, nullptr);
  EXPECT_EQ(v.kind, outcome::interrupted);
  EXPECT_EQ(v.sentence, closing);
  std::string page;
  append_summary(page, facts, v, "end");
  EXPECT_NE(page.find("<strong>The run was interrupted</strong>"), std::string::npos);
  EXPECT_NE(page.find(closing), std::string::npos);
  // An interruption must not be shown as a fatal error, nor as a completed run.
  EXPECT_EQ(page.find("status fatal"), std::string::npos);
  EXPECT_EQ(page.find("The run completed"), std::string::npos);
}

TEST(Summary, ReportEndingInTheParameterEcho) {
  // Ends the echo before its second parameter. The message then stands where that parameter would,
  // and must be read as the end of the report, not as another parameter.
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
  // The second pattern is wrapped: its line break and the space after it become one space. The
  // line with ID99 looks like a pattern but follows the size line, which closes the listing, so
  // grammar ID8 keeps one pattern.
  const std::vector<grammar_listing> grammars = read_grammars(
      "FINAL SET OF GRAMMARS:\n\nGrammar ID7, G = 20.50, E = 2.00, score = 22.50:\n\n"
      "ID4: (< %1 4 a b >)\n\nID5: (< %2 5 a\n c >)\n\n"
      "Grammar ID8, G = -nan, E = 4.00, score = -nan:\n\nID3: (< %S 0 a b >)\n\n"
      "Size of best grammar found: 20\n\nID99: not a pattern of a grammar\n\n");
  ASSERT_EQ(grammars.size(), 2u);
  EXPECT_EQ(grammars[0].id, "7");
  EXPECT_EQ(grammars[0].patterns,
            (std::vector<std::string>{"ID4: (< %1 4 a b >)", "ID5: (< %2 5 a c >)"}));
  // A figure that is not a number is kept as written, and the grammar is not dropped for it.
  EXPECT_EQ(grammars[1].g, "-nan");
  EXPECT_EQ(grammars[1].score, "-nan");
  EXPECT_EQ(grammars[1].patterns.size(), 1u);

  // Only receives the result of a match. Both headings must be refused, the first for an id that
  // is not a number, the second for its missing colon.
  grammar_listing g;
  EXPECT_FALSE(read_grammar_heading("Grammar IDx, G = 1, E = 2, score = 3:", g));
  EXPECT_FALSE(read_grammar_heading("Grammar ID7, G = 1, E = 2, score = 3", g));
}

// kSmallReport with other lines of grammar forming (each "n" a New pattern
// with grammars, "0" one without a full alignment) and another G + E for
// its best grammar.
std::string report_with(std::string_view beam, std::string_view best_score) {
  std::string report(kSmallReport);
  // Everything from the first count line up to the final grammars is replaced, so no line of the
  // original grammar forming is left to add to the counts.
  const std::size_t begin = report.find("Number of grammars formed");
  const std::size_t end = report.find("FINAL SET OF GRAMMARS:");
  std::string lines;
  int n = 0;
  // Numbers the New patterns from 1 by their place in beam. "n0n" gives ID1 = 1, ID2 = 0 followed
  // by the counter line, and ID3 = 1.
  for (char c : beam) {
    lines += "Number of grammars formed for New pattern ID" + std::to_string(++n) +
             (c == '0' ? " = 0\n\nGrammar counter == 0.\n\n" : " = 1\n\n");
  }
  // The new lines may differ in length, so begin and end are stale after this, and the heading is
  // looked up afresh below.
  report.replace(begin, end - begin, lines);
  const std::string old_heading = "Grammar ID7, G = 20.50, E = 2.00, score = 22.50:\n\n";
  // An empty score stands for a run without a best grammar: the text from its heading up to the
  // size line goes.
  if (best_score.empty()) {
    const std::size_t from = report.find(old_heading);
    report.erase(from, report.find("Size of best grammar") - from);
  } else {
    // Only the score changes. G and E stay at 20.50 and 2.00, so the three figures need not add up
    // in these reports.
    report.replace(
        report.find(old_heading), old_heading.size(),
        "Grammar ID7, G = 20.50, E = 2.00, score = " + std::string(best_score) + ":\n\n");
  }
  return report;
}

// The rows of the cases follow this order. The verdict on a restarted beam uses the seventh
// column, the naive G + E.
constexpr std::string_view kPlotHeaderLine =
    "new pattern, G, E, G + E, G (naive), E (naive), G + E (naive), G (raw)\n";

TEST(Verdict, ComparesTheBestGrammarWithTheNaiveOneOfTheSamePatterns) {
  struct example {
    const char* what;
    std::string report;
    const char* plot;  // lines after the header; null for no plot file
    outcome kind;
    // The first New pattern that the best grammar explains, or 0 when the verdict has no grammar
    // to speak of.
    long long first;
    std::string naive_score;
    // Left empty, the sentence is not checked. An empty warning is checked, and means that there
    // must be none.
    std::string sentence;
    std::string warning;
  };
  // The saving is (27.00 - 22.50) / 27.00 = 16.67%. After a restart, the naive score is the plot's
  // last naive sum less the one on the line before the restart: 60.01 - 15.00 = 45.01 with New
  // pattern 3 as the last gap, and 57.00 - 15.00 = 42.00 where the plot lacks a line for New
  // pattern 2. The plot of another run gives 99.50 where the report has 22.50, so nothing is
  // compared.
  const example cases[] = {
      {"learned", std::string(kSmallReport), nullptr, outcome::learned, 1, "27.00",
       "The best grammar of New patterns 1 to 2 has G + E 22.50 against 27.00 for the naive "
       "grammar of the same patterns, 16.67% smaller.",
       ""},
      {"learned, the plot agrees", std::string(kSmallReport),
       "1, 10.00, 1.00, 11.00, 12.00, 1.00, 13.00, 11\n"
       "2, 20.50, 2.00, 22.50, 25.00, 2.00, 27.00, 24\n",
       outcome::learned, 1, "27.00",
       "The best grammar of New patterns 1 to 2 has G + E 22.50 against 27.00 for the naive "
       "grammar of the same patterns, 16.67% smaller.",
       ""},
      {"naive best", report_with("nn", "27.00"), nullptr, outcome::naive_best, 1, "27.00",
       "The naive grammar is best: nothing learned paid off (G + E 27.00 for New patterns 1 "
       "to 2).",
       ""},
      {"no grammar", report_with("00", ""), nullptr, outcome::no_grammar, 0, "",
       "The run completed; no grammar was formed: New pattern 2, the last, got no full "
       "alignment in the re-parse (2 New patterns got none).",
       ""},
      // The naive grammar of New pattern 4 alone: 57.00 - 30.00.
      {"restart, with the plot", report_with("nn0n", "22.50"),
       "1, 10.00, 1.00, 11.00, 14.00, 1.00, 15.00, 12\n"
       "2, 20.00, 2.00, 22.00, 27.00, 3.00, 30.00, 24\n"
       "4, 20.50, 2.00, 22.50, 53.00, 4.00, 57.00, 50\n",
       outcome::learned, 4, "27.00",
       "The best grammar of New pattern 4 has G + E 22.50 against 27.00 for the naive grammar "
       "of the same patterns, 16.67% smaller.",
       "The best grammar explains only New pattern 4 of 4: New pattern 3 got no full "
       "alignment in the re-parse, and the beam of grammars starts again after it."},
      // 45.01 against 45.00 differs by no more than the rounding of the plot's sums.
      {"restarts, naive best", report_with("0n0nn", "45.00"),
       "2, 10.00, 1.00, 11.00, 14.00, 1.00, 15.00, 12\n"
       "4, 20.00, 2.00, 22.00, 27.00, 3.00, 30.00, 24\n"
       "5, 44.00, 1.00, 45.00, 50.00, 10.01, 60.01, 50\n",
       outcome::naive_best, 4, "45.01",
       "The naive grammar is best: nothing learned paid off (G + E 45.00 for New patterns 4 "
       "to 5).",
       "The best grammar explains only New patterns 4 to 5 of 5: 2 New patterns got no full "
       "alignment in the re-parse (the first New pattern 1, the last New pattern 3), and the "
       "beam of grammars starts again after each."},
      {"restart, without the plot", report_with("n0n", "22.50"), nullptr, outcome::not_compared, 3,
       "",
       "The best grammar of New pattern 3 has G + E 22.50; the report's naive grammar (G + E "
       "27.00) counts the New patterns before those too. The naive grammar of the same "
       "patterns is the difference of the plot file's naive columns: give the run's plot file "
       "to compare them.",
       "The best grammar explains only New pattern 3 of 3: New pattern 2 got no full "
       "alignment in the re-parse, and the beam of grammars starts again after it."},
      {"restart, the plot of another run", report_with("n0n", "22.50"),
       "1, 10.00, 1.00, 11.00, 14.00, 1.00, 15.00, 12\n"
       "3, 20.50, 2.00, 99.50, 53.00, 4.00, 57.00, 50\n",
       outcome::not_compared, 3, "", "",
       "The best grammar explains only New pattern 3 of 3: New pattern 2 got no full "
       "alignment in the re-parse, and the beam of grammars starts again after it."},
      // Every grammar of New pattern 2 was discarded: no line, and no
      // "Grammar counter == 0." either.
      {"restart seen only in the plot", report_with("nnn", "22.50"),
       "1, 10.00, 1.00, 11.00, 14.00, 1.00, 15.00, 12\n"
       "3, 20.50, 2.00, 22.50, 53.00, 4.00, 57.00, 50\n",
       outcome::learned, 3, "42.00", "",
       "The best grammar explains only New pattern 3 of 3: every grammar of New pattern 2 was "
       "discarded (GRAMMAR_LIMIT, or a G + E of 1000000000 or more), and the beam started "
       "again."},
      {"unfinished",
       std::string(kSmallReport.substr(0, kSmallReport.find("STATISTICS"))) + "Out of memory\n\n",
       nullptr, outcome::unfinished, 0, "", "", ""},
  };
  for (const example& c : cases) {
    const summary facts = summarize(c.report);
    plot_data plot;
    if (c.plot != nullptr) plot = read_plot(std::string(kPlotHeaderLine) + c.plot);
    // The pointer, not an empty plot, tells judge that there is no plot file.
    const verdict v = judge(facts, c.plot != nullptr ? &plot : nullptr);
    EXPECT_EQ(v.kind, c.kind) << c.what;
    EXPECT_EQ(v.first_explained, c.first) << c.what;
    EXPECT_EQ(v.naive_score, c.naive_score) << c.what;
    if (!c.sentence.empty()) {
      EXPECT_EQ(v.sentence, c.sentence) << c.what;
    }
    EXPECT_EQ(v.warning, c.warning) << c.what;
    // The expected value comes from the text in what: only a case whose description contains
    // "another" expects a mismatch, so rewording a description can change what is tested.
    EXPECT_EQ(v.plot_mismatch, std::string_view(c.what).find("another") != std::string::npos)
        << c.what;

    // The page says the same.
    std::string html;
    append_summary(html, facts, v, "");
    // The page holds the sentence escaped, and some sentences contain an apostrophe, so the plain
    // text would not be found.
    if (!v.sentence.empty()) {
      std::string sentence;
      append_escaped(sentence, v.sentence);
      EXPECT_NE(html.find(sentence), std::string::npos) << c.what;
    }
    // The full stop matters. The sentence for no_grammar begins "The run completed;" and takes the
    // place of the plain statement, while a run that could not be compared still shows it.
    EXPECT_EQ(html.find("The run completed.") != std::string::npos,
              c.kind != outcome::unfinished && c.kind != outcome::no_grammar)
        << c.what;
  }
}

TEST(Verdict, SwitchesShowAsOnAndOff) {
  struct example {
    parameter p;
    const char* shown;
  };
  // ON and OFF are for 1 and 0 of known switches. Another value, such as 7, is shown as it stands,
  // and so is the 1 of KEEP_ROWS, which is not treated as a switch. Parameters with named choices
  // show the name and the number.
  const example cases[] = {
      {{"PROBABILITIES", "1"}, "ON"},         {{"VERBOSE", "0"}, "OFF"},
      {{"SHOW_H_STRUCTURE", "7"}, "7"},       {{"USE_ABBREVIATIONS", "2"}, "LETTERS (2)"},
      {{"ORIENTATION", "1"}, "PORTRAIT (1)"}, {{"KEEP_ROWS", "1"}, "1"},
  };
  for (const example& c : cases) EXPECT_EQ(shown_value(c.p), c.shown) << c.p.name;
}

}  // namespace
}  // namespace view
