#include "base/interruption.h"

#include <csignal>
#include <cstdio>

#include "base/output_files.h"
#include "base/run_end.h"
#include "base/run_state.h"

namespace {

// Async-signal-safe: stores the signal and nothing else.
void record_signal(int signal) { g_run.interrupt_signal = signal; }

std::string count_text(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The pass as the closing line names it: "the learning pass", "the
// re-parse", "the forming of grammars", or "the run" before them.
const char* pass_phrase(run_pass pass) {
  switch (pass) {
    case run_pass::learning:
      return "the learning pass";
    case run_pass::re_parse:
      return "the re-parse";
    case run_pass::grammars:
      return "the forming of grammars";
    case run_pass::none:
      break;
  }
  return "the run";
}

}  // namespace

void install_interrupt_handlers() {
  struct sigaction action {};
  action.sa_handler = record_signal;
  sigemptyset(&action.sa_mask);
  // Reads and writes go on after the handler; the run stops at its next
  // safe point.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

std::string signal_name(int signal) {
  if (signal == SIGINT) return "SIGINT";
  if (signal == SIGTERM) return "SIGTERM";
  return "signal " + std::to_string(signal);
}

std::string interruption_text(int signal, run_pass pass, int pattern_total,
                              const stop_point& point) {
  std::string text = "by " + signal_name(signal) + " in " + pass_phrase(pass) + " after " +
                     std::to_string(point.finished) + " of " +
                     count_text(pattern_total, "New pattern", "New patterns");
  if (point.in_search) {
    text += ", in window " + std::to_string(point.window) + " of New pattern " +
            std::to_string(point.finished + 1) + " after " +
            count_text(point.cycles, "cycle", "cycles");
  }
  return text;
}

void stop_if_interrupted(const stop_point& point) {
  const int signal = g_run.interrupt_signal;
  if (signal == 0) return;
  const std::string where = interruption_text(signal, g_run.pass, g_run.pattern_total, point);
  FILE* out = report();
  if (out != nullptr && !output_failed(out)) {
    end_with_blank_line(out);
    std::fprintf(out, "Run interrupted %s.\n", where.c_str());
    std::fflush(out);
  }
  throw run_end::interrupted(128 + signal, where);
}
