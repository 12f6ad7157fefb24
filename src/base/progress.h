// Where the run is: the label of the report ("PATTERN p, WINDOW w, CYCLE
// c") and the progress line on a terminal, which names the pass and gives
// the time elapsed and an estimate of the time left.
#ifndef NOVRIC_BASE_PROGRESS_H_
#define NOVRIC_BASE_PROGRESS_H_

#include <string>

#include "base/run_state.h"

// Writes "PATTERN p, WINDOW w, CYCLE c" (no line end) to the report file and
// flushes it; callers put their own text around it.
void print_progress_label();

// What the progress line shows.
struct progress_point {
  run_pass pass = run_pass::none;
  int pattern = 0;        // the New pattern being searched, from 1
  int pattern_total = 0;  // New patterns of the pass
  int window = 0;
  int cycle = 0;
  double run_seconds = 0.0;   // since the run began
  double pass_seconds = 0.0;  // since the pass began
  double done_seconds = 0.0;  // from the pass's start to the end of its last finished New pattern
};

// The progress line: "learning, pass 1 of 2: New pattern 4 of 10, window 1,
// cycle 2; 0:12 elapsed, about 0:18 left in this pass". The time left is
// that of the finished New patterns of the pass per pattern, times the
// patterns not finished, less the time already spent on the current one
// (at least 0:00); before the pass has finished one it is "time left not
// known yet".
std::string progress_text(const progress_point& point);

// The point the run is at: g_run's pass and counters, its times read from
// g_run.clock.
progress_point current_progress();

// A time as m:ss, or h:mm:ss from an hour on; negative times as 0:00.
std::string clock_text(double seconds);

// Starts a pass over pattern_total New patterns: the progress line names
// it, and its times count from now.
void begin_pass(run_pass pass, int pattern_total);

// Notes that the pass has finished its current New pattern (for the
// estimate of the time left).
void note_pattern_finished();

// When standard error is a terminal, shows the progress line of
// current_progress() on one line of it that each call overwrites (cut to
// the terminal's width); otherwise does nothing. The report is not touched.
void show_terminal_progress();

// Clears the line of show_terminal_progress(), if one is shown.
void clear_terminal_progress();

#endif  // NOVRIC_BASE_PROGRESS_H_
