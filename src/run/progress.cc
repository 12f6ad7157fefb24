/*
 * Shows the search's position from the counters in g_run, as a flushed label in the report and as
 * one overwritten line on a terminal. progress_shown records whether that line is there to be
 * cleared.
 */
#include "run/progress.h"

#include <unistd.h>

#include <cstdio>

#include "model/group.h"
#include "run/global_objects.h"
#include "run/output_files.h"
#include "run/run_state.h"

void print_progress_label() {
  std::fprintf(g_run.report_file, "%s%d%s%d%s%d", "PATTERN ", g_run.pattern_count, ", WINDOW ",
               g_run.window_count, ", CYCLE ", g_run.cycle_count);
  flush_output(g_run.report_file);
}

namespace {

bool stderr_is_terminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace

void show_terminal_progress() {
  if (!stderr_is_terminal()) return;
  const int patterns = g_objects.New != nullptr ? g_objects.New->child_count() : 0;
  // The carriage return and erase sequence clear the old line first, so a shorter text leaves no
  // tail behind.
  std::fprintf(stderr, "\r\033[KNew pattern %d of %d, window %d, cycle %d", g_run.pattern_count,
               patterns, g_run.window_count, g_run.cycle_count);
  std::fflush(stderr);
  g_run.progress_shown = true;
}

void clear_terminal_progress() {
  if (!g_run.progress_shown) return;
  std::fprintf(stderr, "\r\033[K");
  std::fflush(stderr);
  g_run.progress_shown = false;
}
