/*
 * Checks that number_list sorts its numbers, drops duplicates and shortens runs of three or more:
 * 4, 4, 2, 2 gives "2 and 4", while 6, 7 stays a pair.
 */
#include "base/number_list.h"

#include <gtest/gtest.h>

TEST(NumberList, RunsOfThreeOrMoreBecomeRanges) {
  struct example {
    std::vector<long> numbers;
    const char* text;
  };
  const example kExamples[] = {
      {{}, ""},
      {{9}, "9"},
      {{9, 5}, "5 and 9"},
      {{6, 7}, "6 and 7"},
      {{6, 7, 8, 9, 10, 11}, "6-11"},
      {{3, 5, 6, 7, 8, 9, 12}, "3, 5-9 and 12"},
      {{4, 4, 2, 2}, "2 and 4"},
      {{1, 2, 3, 5, 6, 8}, "1-3, 5, 6 and 8"},
  };
  for (const example& e : kExamples) EXPECT_EQ(number_list(e.numbers), e.text);
}
