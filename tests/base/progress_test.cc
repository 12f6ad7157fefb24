// The progress line (its pass, times and estimate, on a clock the test
// turns) and the stop of a run at a safe point after a signal.
#include "base/progress.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "base/interruption.h"
#include "base/run_end.h"
#include "base/run_state.h"
#include "support/report_capture.h"

namespace {

struct text_case {
  progress_point point;
  const char* expected;
};

TEST(ProgressLine, NamesThePassAndGivesTheTimes) {
  const text_case cases[] = {
      // The first New pattern of a pass: nothing to estimate from yet.
      {{run_pass::learning, 1, 10, 1, 1, 0.0, 0.0, 0.0},
       "learning, pass 1 of 2: New pattern 1 of 10, window 1, cycle 1; 0:00 elapsed, time left "
       "not known yet"},
      // 3 patterns in 30 s: 10 s each; 7 to go, 4 s spent on the 4th.
      {{run_pass::learning, 4, 10, 2, 5, 34.0, 34.0, 30.0},
       "learning, pass 1 of 2: New pattern 4 of 10, window 2, cycle 5; 0:34 elapsed, about 1:06 "
       "left in this pass"},
      // The re-parse starts again from New pattern 1 and says so; its
      // elapsed time is the run's.
      {{run_pass::re_parse, 1, 10, 1, 1, 125.0, 0.5, 0.0},
       "re-parse, pass 2 of 2: New pattern 1 of 10, window 1, cycle 1; 2:05 elapsed, time left "
       "not known yet"},
      {{run_pass::re_parse, 6, 10, 1, 2, 3725.0, 50.0, 50.0},
       "re-parse, pass 2 of 2: New pattern 6 of 10, window 1, cycle 2; 1:02:05 elapsed, about "
       "0:50 left in this pass"},
      // A current pattern that took longer than the estimate: 0:00, not less.
      {{run_pass::learning, 2, 2, 1, 9, 100.0, 100.0, 10.0},
       "learning, pass 1 of 2: New pattern 2 of 2, window 1, cycle 9; 1:40 elapsed, about 0:00 "
       "left in this pass"},
  };
  for (const text_case& c : cases) EXPECT_EQ(progress_text(c.point), c.expected);
}

TEST(ProgressLine, ReadsThePassAndTheTimesFromTheRunsClock) {
  report_capture capture;  // resets the run's state before and after
  double now = 1000.0;
  g_run.clock = [&now] { return now; };
  g_run.run_start = now;
  now += 20.0;  // reading the input
  begin_pass(run_pass::learning, 4);
  g_run.pattern_count = 1;
  g_run.window_count = 1;
  g_run.cycle_count = 1;
  now += 12.0;
  EXPECT_EQ(progress_text(current_progress()),
            "learning, pass 1 of 2: New pattern 1 of 4, window 1, cycle 1; 0:32 elapsed, time "
            "left not known yet");
  note_pattern_finished();  // 12 s for the first
  g_run.pattern_count = 2;
  g_run.cycle_count = 3;
  now += 2.0;
  EXPECT_EQ(progress_text(current_progress()),
            "learning, pass 1 of 2: New pattern 2 of 4, window 1, cycle 3; 0:34 elapsed, about "
            "0:34 left in this pass");
  now += 100.0;
  begin_pass(run_pass::re_parse, 4);
  g_run.pattern_count = 1;
  g_run.cycle_count = 1;
  EXPECT_EQ(progress_text(current_progress()),
            "re-parse, pass 2 of 2: New pattern 1 of 4, window 1, cycle 1; 2:14 elapsed, time "
            "left not known yet");
}

TEST(ProgressLine, ClockText) {
  EXPECT_EQ(clock_text(-3), "0:00");
  EXPECT_EQ(clock_text(59.4), "0:59");
  EXPECT_EQ(clock_text(59.6), "1:00");
  EXPECT_EQ(clock_text(3599), "59:59");
  EXPECT_EQ(clock_text(3600), "1:00:00");
}

struct stop_case {
  int signal;
  run_pass pass;
  int total;
  stop_point point;
  const char* expected;
};

TEST(Interruption, SaysWhereTheRunStopped) {
  const stop_case cases[] = {
      {SIGINT,
       run_pass::learning,
       10,
       {.finished = 3},
       "by SIGINT in the learning pass after 3 of 10 New patterns"},
      {SIGINT,
       run_pass::learning,
       10,
       {.finished = 0},
       "by SIGINT in the learning pass after 0 "
       "of 10 New patterns"},
      {SIGTERM,
       run_pass::learning,
       10,
       {.finished = 3, .in_search = true, .window = 2, .cycles = 1},
       "by SIGTERM in the learning pass after 3 of 10 New patterns, in window 2 of New pattern 4 "
       "after 1 cycle"},
      {SIGINT,
       run_pass::re_parse,
       1,
       {.finished = 0, .in_search = true, .window = 1, .cycles = 4},
       "by SIGINT in the re-parse after 0 of 1 New pattern, in window 1 of New pattern 1 after 4 "
       "cycles"},
      {SIGTERM,
       run_pass::grammars,
       5,
       {.finished = 5},
       "by SIGTERM in the forming of grammars after 5 of 5 New patterns"},
      {SIGHUP, run_pass::none, 0, {}, "by signal 1 in the run after 0 of 0 New patterns"},
  };
  for (const stop_case& c : cases)
    EXPECT_EQ(interruption_text(c.signal, c.pass, c.total, c.point), c.expected);
}

TEST(Interruption, NothingHappensWhileNoSignalCame) {
  report_capture report;
  begin_pass(run_pass::learning, 3);
  stop_if_interrupted({.finished = 1});
  EXPECT_EQ(report.text(), "");
}

TEST(Interruption, EndsTheRunWithItsClosingLineAndStatus) {
  const std::pair<int, int> signals[] = {{SIGINT, 130}, {SIGTERM, 143}};
  for (const auto& [signal, status] : signals) {
    report_capture report;
    begin_pass(run_pass::re_parse, 7);
    g_run.interrupt_signal = signal;
    try {
      stop_if_interrupted({.finished = 2});
      FAIL() << "the run went on";
    } catch (const run_end& end) {
      EXPECT_EQ(end.code(), status);
      EXPECT_TRUE(end.is_interrupted());
      EXPECT_FALSE(end.is_fatal());
      EXPECT_EQ(end.message(),
                "by " + signal_name(signal) + " in the re-parse after 2 of 7 New patterns");
    }
    EXPECT_EQ(report.text(), "Run interrupted by " + signal_name(signal) +
                                 " in the re-parse after 2 of 7 New "
                                 "patterns.\n");
  }
  // The reset of the run's state clears the signal.
  reset_run_state();
  EXPECT_EQ(g_run.interrupt_signal, 0);
}

}  // namespace
