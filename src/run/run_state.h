// The run's shared state owned by run control: the five files, the half
// size of the hit structure and the progress counters of the search.
#ifndef NOVRIC_RUN_RUN_STATE_H_
#define NOVRIC_RUN_RUN_STATE_H_

#include <cstdio>

// The longest alignment, in columns, that the system handles.
constexpr int MAX_ALIGNMENT_LENGTH = 200;

struct run_state {
  FILE* corpus_file = nullptr;
  FILE* parameters_file = nullptr;
  FILE* report_file = nullptr;
  FILE* latex_file = nullptr;
  FILE* plot_file = nullptr;

  // Half the size of the hit structure: HIT_STRUCTURE_ROWS / 2.
  int half_hit_structure_rows = 0;

  // Where the search is; printed by print_progress_label().
  int pattern_count = 0;
  int window_count = 0;
  int cycle_count = 0;
  // True while a progress line is shown on the terminal.
  bool progress_shown = false;
};

extern run_state g_run;

// Closes every open file and returns the state to its start values.
void reset_run_state();

#endif  // NOVRIC_RUN_RUN_STATE_H_
