/*
 * Turns the counters and times in g_run into the report's label and a terminal line redrawn in
 * place. begin_pass() sets the base times and note_pattern_finished() moves the end of the
 * finished work forward. From these current_progress() takes a snapshot, progress_text() words it
 * and show_terminal_progress() draws it, so a pass has to be begun before its estimate means
 * anything.
 */
#include "base/progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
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

// The columns of the terminal on standard error; 0 when it does not say.
int terminal_width() {
  struct winsize size {};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

// The pass as the progress line names it: "learning, pass 1 of 2",
// "re-parse, pass 2 of 2", "forming grammars"; "" for run_pass::none.
const char* progress_pass_name(run_pass pass) {
  switch (pass) {
    case run_pass::learning:
      return "learning, pass 1 of 2";
    case run_pass::re_parse:
      return "re-parse, pass 2 of 2";
    case run_pass::grammars:
      return "forming grammars";
    case run_pass::none:
      break;
  }
  return "";
}

}  // namespace

std::string clock_text(double seconds) {
  // Rounds to whole seconds before splitting, so 59.6 reads 1:00 and 3725 reads 1:02:05.
  const long s = seconds < 0 ? 0 : static_cast<long>(seconds + 0.5);
  char buffer[48];
  if (s >= 3600) {
    std::snprintf(buffer, sizeof buffer, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  } else {
    std::snprintf(buffer, sizeof buffer, "%ld:%02ld", s / 60, s % 60);
  }
  return buffer;
}

std::string progress_text(const progress_point& p) {
  char where[160];
  std::snprintf(where, sizeof where, "%s: New pattern %d of %d, window %d, cycle %d",
                progress_pass_name(p.pass), p.pattern, p.pattern_total, p.window, p.cycle);
  std::string line = where;
  line += "; " + clock_text(p.run_seconds) + " elapsed, ";
  // The current pattern is unfinished, hence the one less. At pattern 4 of 10 with done_seconds 9
  // and pass_seconds 10, 3 seconds per pattern times 7 unfinished, less 1 already spent, gives
  // 0:20.
  const int done = p.pattern - 1;
  if (done <= 0) {
    line += "time left not known yet";
  } else {
    const double per_pattern = p.done_seconds / done;
    const double current = p.pass_seconds - p.done_seconds;
    const double left = std::max(0.0, per_pattern * (p.pattern_total - done) - current);
    line += "about " + clock_text(left) + " left in this pass";
  }
  return line;
}

progress_point current_progress() {
  // A single reading, so that both elapsed times refer to the same instant.
  const double now = g_run.clock();
  progress_point p;
  p.pass = g_run.pass;
  p.pattern = g_run.pattern_count;
  p.pattern_total = g_run.pattern_total;
  p.window = g_run.window_count;
  p.cycle = g_run.cycle_count;
  p.run_seconds = now - g_run.run_start;
  p.pass_seconds = now - g_run.pass_start;
  p.done_seconds = g_run.last_pattern_end - g_run.pass_start;
  return p;
}

void begin_pass(run_pass pass, int pattern_total) {
  g_run.pass = pass;
  g_run.pattern_total = pattern_total;
  g_run.pass_start = g_run.clock();
  // Makes done_seconds 0 until a pattern of this pass finishes.
  g_run.last_pattern_end = g_run.pass_start;
}

void note_pattern_finished() { g_run.last_pattern_end = g_run.clock(); }

void show_terminal_progress() {
  if (!stderr_is_terminal()) return;
  std::string line = progress_text(current_progress());
  // A line longer than the terminal would wrap, and the next one would no
  // longer overwrite it.
  const int width = terminal_width();
  // Stops one short of the edge: 80 columns take 79 characters. A width of 0 leaves the line
  // whole.
  if (width > 1 && line.size() >= static_cast<std::size_t>(width))
    line.resize(static_cast<std::size_t>(width - 1));
  // Erasing after the return to column one removes the tail of a longer earlier line.
  std::fprintf(stderr, "\r\033[K%s", line.c_str());
  std::fflush(stderr);
  g_run.progress_shown = true;
}

void clear_terminal_progress() {
  // Keeps escape codes out of standard error when no line was drawn.
  if (!g_run.progress_shown) return;
  std::fprintf(stderr, "\r\033[K");
  std::fflush(stderr);
  g_run.progress_shown = false;
}
