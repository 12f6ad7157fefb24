#include "run/progress.h"

#include <cstdio>

#include "run/run_state.h"

void print_progress_label() {
  std::fprintf(g_run.report_file, "%s%d%s%d%s%d", "PATTERN ", g_run.pattern_count, ", WINDOW ",
               g_run.window_count, ", CYCLE ", g_run.cycle_count);
  std::fflush(g_run.report_file);
}
