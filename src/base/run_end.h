// The exception that ends a run. fatal_error() and end_run() throw it; the
// entry point catches it, releases the run's state and exits with its code.
// Unit tests catch it to check the exact message of a failure.
#ifndef NOVRIC_BASE_RUN_END_H_
#define NOVRIC_BASE_RUN_END_H_

#include <exception>
#include <string>

class run_end : public std::exception {
 public:
  run_end(int code, std::string message) : code_(code), message_(std::move(message)) {}

  // Exit status of the process: 0 for a complete run, 1 after a failure.
  int code() const { return code_; }
  // The fatal message as the report shows it (without the "\n\n" after it);
  // empty for a normal end.
  const std::string& message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  int code_;
  std::string message_;
};

#endif  // NOVRIC_BASE_RUN_END_H_
