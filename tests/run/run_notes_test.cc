/*
 * Checks the closing line of a run character for character, passing each table row's outcome to
 * summary_line with the same report directory.
 */
#include "run/run_notes.h"

#include <gtest/gtest.h>

// The verdict compares the best grammar with the naive grammar of the New
// patterns it explains, and says which those are.
TEST(RunNotes, SummaryLineGivesTheVerdictOnTheSamePatterns) {
  struct example {
    grammar_outcome outcome;
    const char* line;
  };
  // The pattern count equals the last explained pattern, so no case leaves New patterns after the
  // explained range.
  auto explained = [](int first, int last, double best, double naive) {
    grammar_outcome o;
    o.new_patterns = last;
    o.has_best = true;
    o.first_explained = first;
    o.last_explained = last;
    o.best_score = best;
    o.naive_score = naive;
    return o;
  };
  // The saving is relative to the naive score: (2225.74 - 2209.05) / 2225.74 gives 0.75%. In the
  // third row 171.16 and 171.164 print alike, and the naive grammar is expected to win despite the
  // tiny difference.
  const example kExamples[] = {
      {explained(1, 5, 2209.05, 2225.74),
       "novric: done: the best grammar of New patterns 1 to 5 has G + E 2209.05 against 2225.74 "
       "for the naive grammar of the same patterns, 0.75% smaller; report: out/r\n"},
      {explained(25, 34, 685.0, 1370.0),
       "novric: done: the best grammar of New patterns 25 to 34 has G + E 685.00 against 1370.00 "
       "for the naive grammar of the same patterns, 50.00% smaller; report: out/r\n"},
      {explained(3, 3, 171.16, 171.164),
       "novric: done: the naive grammar is best: nothing learned paid off (G + E 171.16 for New "
       "pattern 3); report: out/r\n"},
      {grammar_outcome{},
       "novric: done: no grammar was formed (see the warning above); report: out/r\n"},
  };
  for (const example& e : kExamples) EXPECT_EQ(summary_line(e.outcome, "out/r"), e.line);
}
