/*
 * Checks the services a run leans on: ending with an error or a code, guarding a table's count,
 * and writing the progress and time lines.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "base/fatal.h"
#include "base/progress.h"
#include "base/run_state.h"
#include "run/header.h"
#include "support/report_capture.h"

TEST(RunServices, FatalErrorWritesMessageAndBlankLine) {
  report_capture report;
  EXPECT_EQ(fatal_message_of([] { fatal_error("Overflow of sar_array[]"); }),
            "Overflow of sar_array[]");
  EXPECT_EQ(report.text(), "Overflow of sar_array[]\n\n");
}

TEST(RunServices, CheckCapacityFailsWhenTheCountReachesTheLimit) {
  report_capture report;
  int count = 0;
  // Each call raises count by one: 99 calls leave 99, below the limit of 100, and the next makes
  // it 100 and fails, with the raised count kept.
  for (int i = 0; i < 99; ++i) check_capacity(count, 100, "best_alignments[] too small.");
  EXPECT_EQ(count, 99);
  EXPECT_EQ(fatal_message_of([&] { check_capacity(count, 100, "best_alignments[] too small."); }),
            "best_alignments[] too small.");
  EXPECT_EQ(count, 100);
}

TEST(RunServices, EndRunCarriesItsCode) {
  try {
    end_run(0);
    FAIL();
  } catch (const run_end& end) {
    EXPECT_EQ(end.code(), 0);
    EXPECT_EQ(end.message(), "");
  }
}

TEST(RunServices, ProgressLabel) {
  report_capture report;
  g_run.pattern_count = 3;
  g_run.window_count = 1;
  g_run.cycle_count = 12;
  print_progress_label();
  EXPECT_EQ(report.text(), "PATTERN 3, WINDOW 1, CYCLE 12");
}

TEST(RunServices, TimeLineUsesTwelveHourClockAndFullNames) {
  const char* old_tz = std::getenv("TZ");
  // Copied because setenv may overwrite the text that getenv points to.
  std::string saved = old_tz != nullptr ? old_tz : "";
  setenv("TZ", "UTC", 1);
  tzset();
  std::tm when{};
  when.tm_year = 2031 - 1900;
  // Months count from 0, so 2 is March; hour 14 comes out as 02.
  when.tm_mon = 2;
  when.tm_mday = 5;
  when.tm_hour = 14;
  when.tm_min = 7;
  char line[80];
  format_time_line(timegm(&when), line, sizeof line);
  EXPECT_STREQ(line, "Time: 02:07, Wednesday, March 05, 2031");
  if (old_tz != nullptr) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}
