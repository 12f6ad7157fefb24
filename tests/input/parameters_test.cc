// Unit tests of the parameters reader: the values it answers, the order of
// the bounds checked before the run, and the warnings of keywords left out,
// 0 or given twice.
#include "input/parameters.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/report_capture.h"

namespace {

// The values read from text, as a parameters file.
parameter_values read_text(const std::string& text) {
  // fmemopen takes a non-const buffer, but mode "r" does not write to it. The stream reads text in
  // place, so text must outlive it, and the size leaves out the terminating null.
  FILE* in = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  parameter_values values = read_parameters(in);
  std::fclose(in);
  return values;
}

// What reading text writes to standard error.
std::string warnings_of(const std::string& text) {
  testing::internal::CaptureStderr();
  read_text(text);
  return testing::internal::GetCapturedStderr();
}

// Gives seven keywords nonzero values, so that it draws no warning by itself; the cases below
// append to it to provoke one at a time or two together.
constexpr char kUsable[] =
    "HIT_STRUCTURE_ROWS 1000 WINDOW_SIZE 100 COST_FACTOR 10 KEEP_ROWS 5 GRAMMAR_LIMIT 20 "
    "WRITE_AL_CHARS_LENGTH 1000 WRITE_SECTION_CHARS_LENGTH 75";

TEST(Parameters, AnswersTheValuesTheLastEntryOfAKeywordCounts) {
  report_capture report;
  parameter_values v = read_text(
      "PARAMETERS KEEP_ROWS 3 /* a comment */ KEEP_ROWS 7 COST_FACTOR 2.5 "
      "ALIGNMENT_FORMAT V DUMMY ON FIGURE_ID fig END_PARAMETERS");
  EXPECT_EQ(v.KEEP_ROWS, 7);
  EXPECT_EQ(v.COST_FACTOR, 2.5);
  EXPECT_EQ(v.ALIGNMENT_FORMAT, 'V');
  EXPECT_EQ(v.SHOW_ALL_PARSING_ALIGNMENTS, 1);
  EXPECT_EQ(v.FIGURE_ID, "fig");
  // WINDOW_SIZE is absent from the text and reads as 0, so the value alone cannot tell a keyword
  // left out from one given as 0.
  EXPECT_EQ(v.WINDOW_SIZE, 0);
}

TEST(Parameters, TheDrawingStoreIsCheckedBeforeTheBeam) {
  report_capture report;
  parameter_values v;
  // Both values are over their limits at once, so the message that comes out shows which check
  // runs first.
  v.WRITE_AL_CHARS_LENGTH = 100001;
  v.GRAMMAR_LIMIT = 1001;
  EXPECT_EQ(fatal_message_of([&] { check_run_bounds(v); }),
            "WRITE_AL_CHARS_LENGTH is too large for the drawing store");
  // 100000 is the largest length accepted: with it the drawing check passes and the limit of 1001,
  // one too many, is reached.
  v.WRITE_AL_CHARS_LENGTH = 100000;
  EXPECT_EQ(fatal_message_of([&] { check_run_bounds(v); }),
            "GRAMMAR_LIMIT is too large for the beam of grammars (at most 1000)");
}

TEST(Parameters, WarnsOfKeywordsLeftOutZeroOrGivenTwice) {
  struct {
    std::string body;
    std::string warnings;
  } cases[] = {
      {kUsable, ""},
      {std::string(kUsable) + " DUMMY ON SHOW_ALL_PARSING_ALIGNMENTS ON /* x */ /* y */", ""},
      {std::string(kUsable) + "\nKEEP_ROWS\n0",
       "novric: warning: parameters file: KEEP_ROWS is given 2 times; the last one, on line 3, "
       "counts\n"
       "novric: warning: parameters file, line 3: KEEP_ROWS is 0: the run then ends after the "
       "first cycle (\"Alignment not found in find_best_score\"); give it a value from 1 to 200, "
       "such as 5\n"},
      {"HIT_STRUCTURE_ROWS 1000 WINDOW_SIZE 100 KEEP_ROWS 5 GRAMMAR_LIMIT 20 "
       "WRITE_AL_CHARS_LENGTH 1000 WRITE_SECTION_CHARS_LENGTH 75",
       "novric: warning: parameters file: COST_FACTOR is left out, so it is 0: every DATA symbol "
       "then costs 0 bits, so no alignment is formed and nothing is learned; give it a value well "
       "above 1, such as 10\n"},
  };
  for (const auto& c : cases) {
    report_capture report;
    EXPECT_EQ(warnings_of("PARAMETERS\n" + c.body + "\nEND_PARAMETERS\n"), c.warnings) << c.body;
  }
}

}  // namespace
