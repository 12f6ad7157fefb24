// The label that tells which New pattern, window and cycle the search is in.
#ifndef NOVRIC_RUN_PROGRESS_H_
#define NOVRIC_RUN_PROGRESS_H_

// Writes "PATTERN p, WINDOW w, CYCLE c" (no line end) to the report file and
// flushes it; callers put their own text around it.
void print_progress_label();

#endif  // NOVRIC_RUN_PROGRESS_H_
