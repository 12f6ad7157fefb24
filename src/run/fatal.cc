/*
 * Ends a run by throwing run_end; a fatal error first writes and flushes its message, so the text
 * is out before unwinding starts.
 */
#include "run/fatal.h"

#include <cstdio>

#include "run/run_state.h"

void fatal_error(const std::string& message) {
  FILE* out = g_run.report_file != nullptr ? g_run.report_file : stderr;
  std::fprintf(out, "%s\n\n", message.c_str());
  std::fflush(out);
  throw run_end(1, message);
}

void end_run(int code) { throw run_end(code, ""); }

void check_capacity(int& counter, int limit, const std::string& message) {
  ++counter;
  // With limit 100 and a counter starting at 0, the 100th call fails, so counter is below limit on
  // return.
  if (counter >= limit) fatal_error(message);
}
