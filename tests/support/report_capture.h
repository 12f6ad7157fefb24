// Test support: points the report file at a memory buffer for the length of
// a test and catches the end of a run.
#ifndef NOVRIC_TESTS_SUPPORT_REPORT_CAPTURE_H_
#define NOVRIC_TESTS_SUPPORT_REPORT_CAPTURE_H_

#include <cstdio>
#include <functional>
#include <string>

// While alive, the report file and the plot file are memory streams; text()
// and plot() are what was written to them so far. Everything the run holds is released and every
// subsystem's state reset on construction and on destruction.
class report_capture {
 public:
  report_capture();
  ~report_capture();
  report_capture(const report_capture&) = delete;
  report_capture& operator=(const report_capture&) = delete;

  std::string text();
  std::string plot();

 private:
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  char* plot_buffer_ = nullptr;
  std::size_t plot_size_ = 0;
};

// Runs body and returns the message of the fatal error it ends with; fails
// the test (and returns "") when it ends normally.
std::string fatal_message_of(const std::function<void()>& body);

#endif  // NOVRIC_TESTS_SUPPORT_REPORT_CAPTURE_H_
