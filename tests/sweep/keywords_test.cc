// The sweep's checks of the values it is given, by the kind of value each
// keyword of the parameters file takes.
#include "sweep/keywords.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SweepKeywords, FindsEveryKeywordThatTakesAValue) {
  int found = 0;
  for (const parameter_keyword& kw : kParameterKeywords) {
    // Entries of these two kinds stand in the table but take no value, so looking them up by name
    // must give null, just as for an unknown word.
    const bool takes_value = kw.kind != value_kind::comment && kw.kind != value_kind::last_item;
    EXPECT_EQ(sweep::find_keyword(kw.name) != nullptr, takes_value) << kw.name;
    found += takes_value ? 1 : 0;
  }
  // A fixed count keeps the loop from passing on a table that lost entries; it changes with each
  // keyword that takes a value.
  EXPECT_EQ(found, 31);
  EXPECT_EQ(sweep::find_keyword("LAST_ITEM"), nullptr);
  EXPECT_EQ(sweep::find_keyword("/*"), nullptr);
  EXPECT_EQ(sweep::find_keyword("window_size"), nullptr);
}

TEST(SweepKeywords, ChecksEachValueByItsKind) {
  // Several values sit just past a limit: 2147483648 is one more than a 32-bit int holds, and the
  // long FIGURE_ID has 20 letters against the 19 allowed. "inf" is refused although strtod would
  // read it as a number.
  const struct {
    const char* keyword;
    const char* value;
    const char* problem;  // empty for a valid value
  } cases[] = {
      {"VERBOSE", "ON", ""},
      {"VERBOSE", "on", "expected OFF or ON"},
      {"USE_ABBREVIATIONS", "DIGITS", ""},
      {"USE_ABBREVIATIONS", "ON", "expected LETTERS, DIGITS or OFF"},
      {"ALIGNMENT_FORMAT", "V", ""},
      {"ALIGNMENT_FORMAT", "X", "expected H or V"},
      {"ORIENTATION", "PORTRAIT", ""},
      {"ORIENTATION", "1", "expected LANDSCAPE or PORTRAIT"},
      {"KEEP_ROWS", "-7", ""},
      {"KEEP_ROWS", "7x", "expected a whole number"},
      {"KEEP_ROWS", "2147483648", "a whole number out of range"},
      {"COST_FACTOR", "2.5", ""},
      {"COST_FACTOR", "inf", "expected a number"},
      {"MINIMUM_FONT_HEIGHT", "9.5", ""},
      {"MAXIMUM_FONT_HEIGHT", "big", "expected a number"},
      {"FIGURE_ID", "fig-1", ""},
      {"FIGURE_ID", "abcdefghijklmnopqrst", "FIGURE_ID is at most 19 characters"},
      {"FAIL_SCORE", "", "an empty value"},
      {"FAIL_SCORE", "1 2", "a value must be one word, without blanks or control characters"},
  };
  for (const auto& c : cases) {
    const parameter_keyword* kw = sweep::find_keyword(c.keyword);
    // ASSERT, not EXPECT, because the next line dereferences kw.
    ASSERT_NE(kw, nullptr) << c.keyword;
    EXPECT_EQ(sweep::value_problem(*kw, c.value), c.problem) << c.keyword << " " << c.value;
  }
}

}  // namespace
