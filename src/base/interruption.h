// Stopping a run on SIGINT or SIGTERM. The signal handler only records the
// signal in g_run.interrupt_signal; the run looks at it at its safe points
// (before each New pattern of a pass, before each search cycle) and ends
// there through the normal end of a run: the report ends its line and
// closes with a line that says where the run stopped, every output is
// flushed and closed whole, and the exit status is 128 + the signal's
// number (130 for SIGINT, 143 for SIGTERM).
#ifndef NOVRIC_BASE_INTERRUPTION_H_
#define NOVRIC_BASE_INTERRUPTION_H_

#include <string>

#include "base/run_state.h"

// Installs the handler of SIGINT and SIGTERM. After its first signal a
// signal's handler goes back to the default, so that a second Ctrl-C ends
// the process at once.
void install_interrupt_handlers();

// Where a safe point stands: New patterns finished in the current pass,
// and, inside a New pattern's search, its window and the cycles that
// window has finished.
struct stop_point {
  int finished = 0;
  bool in_search = false;
  int window = 0;
  int cycles = 0;
};

// "SIGINT", "SIGTERM", or "signal n".
std::string signal_name(int signal);

// Where the run stopped, after "Run interrupted ": "by SIGINT in the
// learning pass after 3 of 10 New patterns", and inside a search ", in
// window 1 of New pattern 4 after 2 cycles".
std::string interruption_text(int signal, run_pass pass, int pattern_total,
                              const stop_point& point);

// At a safe point of the current pass (g_run.pass, g_run.pattern_total):
// when a signal has asked the run to stop, ends the report's text with a
// blank line, writes "Run interrupted " + interruption_text() + ".\n" as
// its last line, and ends the run with 128 + the signal's number.
void stop_if_interrupted(const stop_point& point);

#endif  // NOVRIC_BASE_INTERRUPTION_H_
