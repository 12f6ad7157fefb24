/*
 * Shows the search position held in g_run, as a label in the report and as a self-overwriting
 * terminal line.
 */
#include "base/progress.h"

#include <unistd.h>

#include <cstdio>

#include "base/output_files.h"
#include "base/run_state.h"

void print_progress_label() {
  std::fprintf(report(), "%s%d%s%d%s%d", "PATTERN ", g_run.pattern_count, ", WINDOW ",
               g_run.window_count, ", CYCLE ", g_run.cycle_count);
  flush_output(report());
}

namespace {

bool stderr_is_terminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace

void show_terminal_progress(int pattern_total) {
  if (!stderr_is_terminal()) return;
  // Return and erase come first, so a shorter line leaves no remains of a longer one.
  std::fprintf(stderr, "\r\033[KNew pattern %d of %d, window %d, cycle %d", g_run.pattern_count,
               pattern_total, g_run.window_count, g_run.cycle_count);
  std::fflush(stderr);
  g_run.progress_shown = true;
}

void clear_terminal_progress() {
  // Set only after a terminal check, the flag keeps escape codes out of a redirected stderr.
  if (!g_run.progress_shown) return;
  std::fprintf(stderr, "\r\033[K");
  std::fflush(stderr);
  g_run.progress_shown = false;
}
