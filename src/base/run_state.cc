/*
 * Holds the run's one shared state and the clock it starts with, and puts that state back to its
 * start values.
 */
#include "base/run_state.h"

#include <chrono>
#include <initializer_list>

#include "base/output_files.h"

run_state g_run;

double steady_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void reset_run_state() {
  // Closing comes before the assignment below, which overwrites the file pointers.
  close_outputs();
  for (FILE** f : {&g_run.report_file, &g_run.corpus_file, &g_run.parameters_file,
                   &g_run.latex_file, &g_run.plot_file, &g_run.result_file}) {
    if (*f != nullptr) std::fclose(*f);
    *f = nullptr;
  }
  g_run = run_state();
}
