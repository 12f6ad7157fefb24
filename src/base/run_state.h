// The run's shared state owned by run control: the files, the
// progress counters of the search, the run's clock and the signal that asks
// the run to stop.
#ifndef NOVRIC_BASE_RUN_STATE_H_
#define NOVRIC_BASE_RUN_STATE_H_

#include <sys/types.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// The longest alignment, in columns, that the system handles.
constexpr int MAX_ALIGNMENT_LENGTH = 200;

// Which file a path names, and how the run calls it in messages.
struct file_identity {
  dev_t device = 0;
  ino_t inode = 0;
  bool regular = false;
  std::string role;  // "corpus", "parameters", "report", "LaTeX", "plot", "result"
  std::string path;
};

// Which output a stream is; names the file in messages.
enum class output_kind { report, latex, plot, result };

// How many kinds of output there are.
constexpr int kOutputKinds = 4;

// One output file: the descriptor behind its stream and its first failure.
struct output_channel {
  output_kind kind = output_kind::report;
  int fd = -1;
  int error = 0;  // errno of the first failed write or close; 0 while none
  // Line ends at the end of the text written to the file so far (0, 1, or
  // 2 for a blank line or more).
  int trailing_newlines = 0;
  FILE* file = nullptr;
  file_identity identity;  // its path and the file it was opened on
};

// The passes of the run over the New patterns: the learning pass, the
// re-parse and the forming of grammars. none before the first.
enum class run_pass { none, learning, re_parse, grammars };

// Seconds of a clock that never goes back; the run's clock.
double steady_seconds();

struct run_state {
  FILE* corpus_file = nullptr;
  FILE* parameters_file = nullptr;
  FILE* report_file = nullptr;
  FILE* latex_file = nullptr;
  FILE* plot_file = nullptr;
  // The result file of --result; null when it is not asked for.
  FILE* result_file = nullptr;

  // The open inputs, which no output may be, and the outputs in the order
  // report, LaTeX, plot, result.
  std::vector<file_identity> input_files;
  output_channel outputs[kOutputKinds];
  // "Cannot write ..." for the first failed write of the run; empty while
  // every write has succeeded.
  std::string first_output_failure;
  // True once a fatal message has gone into the report file.
  bool fatal_in_report = false;
  // Warnings given so far that lose input (patterns dropped with a missing
  // bracket) or leave a pattern that cannot be used as written; --strict
  // refuses the run when there are any.
  int strict_warnings = 0;
  // Every warning line the run has written to standard error, in order,
  // without its line end (base/warnings.h).
  std::vector<std::string> warnings;

  // Where the search is; printed by print_progress_label().
  int pattern_count = 0;
  int window_count = 0;
  int cycle_count = 0;
  // True while a progress line is shown on the terminal.
  bool progress_shown = false;
  // The pass the run is in and how many New patterns it walks.
  run_pass pass = run_pass::none;
  int pattern_total = 0;
  // Times on the clock: the run's start, the current pass's start, and
  // when the pass finished its last New pattern (its start while none).
  double run_start = 0.0;
  double pass_start = 0.0;
  double last_pattern_end = 0.0;
  // The clock the times are read from, in seconds; tests give their own.
  std::function<double()> clock = steady_seconds;

  // The signal (SIGINT or SIGTERM) that asked the run to stop; 0 while
  // none has. Only the signal handler sets it; the run reads it at its safe
  // points (stop_if_interrupted) and ends there. reset_run_state() clears it.
  volatile std::sig_atomic_t interrupt_signal = 0;
};

extern run_state g_run;

// The report file, where the run writes all its text; null before it is
// opened.
inline FILE* report() { return g_run.report_file; }

// Closes every open file and returns the state to its start values.
void reset_run_state();

#endif  // NOVRIC_BASE_RUN_STATE_H_
