/*
 * Swaps the run's report and plot files for memory streams and turns the run_end exception into a
 * message a test can compare. The streams must be closed before their buffers are freed, because
 * closing may still write to them.
 */
#include "support/report_capture.h"

#include <gtest/gtest.h>

#include "base/run_end.h"
#include "base/run_state.h"
#include "run/driver.h"

report_capture::report_capture() {
  release_run();
  g_run.report_file = open_memstream(&buffer_, &size_);
  g_run.plot_file = open_memstream(&plot_buffer_, &plot_size_);
}

report_capture::~report_capture() {
  release_run();  // also closes the memory streams
  std::free(buffer_);
  std::free(plot_buffer_);
}

std::string report_capture::plot() {
  // The buffer pointer and size are only sure to be current after a flush.
  std::fflush(g_run.plot_file);
  return std::string(plot_buffer_, plot_size_);
}

std::string report_capture::text() {
  std::fflush(g_run.report_file);
  return std::string(buffer_, size_);
}

std::string fatal_message_of(const std::function<void()>& body) {
  try {
    body();
  } catch (const run_end& end) {
    EXPECT_EQ(end.code(), 1);
    return end.message();
  }
  ADD_FAILURE() << "the run did not end with a fatal error";
  return "";
}
