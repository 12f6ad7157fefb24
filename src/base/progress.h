// The label that tells which New pattern, window and cycle the search is in.
#ifndef NOVRIC_BASE_PROGRESS_H_
#define NOVRIC_BASE_PROGRESS_H_

// Writes "PATTERN p, WINDOW w, CYCLE c" (no line end) to the report file and
// flushes it; callers put their own text around it.
void print_progress_label();

// When standard error is a terminal, shows "New pattern k of n, window w,
// cycle c" on one line of it that each call overwrites, n being
// pattern_total; otherwise does nothing. The report is not touched.
void show_terminal_progress(int pattern_total);

// Clears the line of show_terminal_progress(), if one is shown.
void clear_terminal_progress();

#endif  // NOVRIC_BASE_PROGRESS_H_
