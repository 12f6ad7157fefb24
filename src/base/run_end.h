// The exception that ends a run. fatal_error(), end_run() and
// stop_if_interrupted() throw it; the entry point catches it, releases the
// run's state and exits with its code.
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

  // The end at a safe point after a signal asked the run to stop: code is
  // 128 + the signal's number; message says where the run stopped, in the
  // words of the report's closing line without "Run interrupted " and the
  // final '.' ("by SIGINT in the learning pass after 3 of 10 New patterns").
  static run_end interrupted(int code, std::string where) {
    run_end end(code, std::move(where));
    end.interrupted_ = true;
    return end;
  }

  // Exit status of the process: 0 for a complete run, 1 after a failure,
  // 130 or 143 after SIGINT or SIGTERM.
  int code() const { return code_; }
  // The fatal message as the report shows it (without the "\n\n" after it);
  // empty for a normal end.
  const std::string& message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }
  // True when fatal_error() ended the run (not a failed write or a normal end).
  bool is_fatal() const { return fatal_; }
  // What the raising place said about the failure in the user's terms.
  const std::string& explanation() const { return explanation_; }
  // True when a signal ended the run at a safe point.
  bool is_interrupted() const { return interrupted_; }

 private:
  int code_;
  std::string message_;
  bool fatal_ = false;
  bool interrupted_ = false;
  std::string explanation_;
};

#endif  // NOVRIC_BASE_RUN_END_H_
