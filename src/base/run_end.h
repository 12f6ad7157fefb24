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

  // The end that fatal_error() throws: message as the report shows it, and
  // explanation, the line in the user's terms that the raising place gave
  // (empty when it gave none).
  static run_end fatal(std::string message, std::string explanation) {
    run_end end(1, std::move(message));
    end.fatal_ = true;
    end.explanation_ = std::move(explanation);
    return end;
  }

  // Exit status of the process: 0 for a complete run, 1 after a failure.
  int code() const { return code_; }
  // The fatal message as the report shows it (without the "\n\n" after it);
  // empty for a normal end.
  const std::string& message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }
  // True when fatal_error() ended the run (not a failed write or a normal end).
  bool is_fatal() const { return fatal_; }
  // What the raising place said about the failure in the user's terms.
  const std::string& explanation() const { return explanation_; }

 private:
  int code_;
  std::string message_;
  bool fatal_ = false;
  std::string explanation_;
};

#endif  // NOVRIC_BASE_RUN_END_H_
