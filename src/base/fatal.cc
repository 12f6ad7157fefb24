/*
 * Ends a run by throwing run_end, after a failure's message has gone to the report or, failing
 * that, to stderr.
 */
#include "base/fatal.h"

#include <cstdio>

#include "base/output_files.h"
#include "base/run_state.h"

void fatal_error(const std::string& message, const std::string& explanation) {
  FILE* report_file = report();
  // A report that can no longer be written leaves the message to stderr.
  const bool to_report = report_file != nullptr && !output_failed(report_file);
  FILE* out = to_report ? report_file : stderr;
  std::fprintf(out, "%s\n\n", message.c_str());
  std::fflush(out);
  if (to_report) g_run.fatal_in_report = true;
  throw run_end::fatal(message, explanation);
}

void end_run(int code) { throw run_end(code, ""); }

void check_capacity(int& counter, int limit, const std::string& message) {
  // Counted before the test: with limit 100, the call that brings 99 to 100 fails.
  ++counter;
  if (counter >= limit) fatal_error(message);
}
