// novric-view REPORT [PLOT] > report.html: writes a browsable HTML page of
// a NOVRIC report, with the chart of its plot file when one is given. "-"
// reads a file from standard input. novric-view --grammar REPORT prints the
// report's best grammar, one pattern a line.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "view/best_grammar.h"
#include "view/input_file.h"
#include "view/page.h"
#include "view/page_out.h"

namespace {

constexpr const char* kUsage =
    "usage: novric-view REPORT [PLOT] > report.html\n"
    "       novric-view --grammar REPORT\n"
    "Writes a self-contained HTML page of a NOVRIC report to standard output,\n"
    "with a chart of the plot file when PLOT is given; with --grammar, the\n"
    "report's best grammar (cleaned) as plain text, one pattern a line.\n";

// "-" names standard input.
const char* path_of(const char* argument) {
  return std::strcmp(argument, "-") == 0 ? "/dev/stdin" : argument;
}

std::string_view name_of(const char* argument) {
  return std::strcmp(argument, "-") == 0 ? "standard input" : argument;
}

int run(int argc, char** argv) {
  const std::string_view report_name = name_of(argv[1]);
  const std::unique_ptr<view::byte_source> report = view::open_input(
      path_of(argv[1]), report_name,
      [&](std::string_view first) { view::check_report_start(first, report_name); });
  std::unique_ptr<view::byte_source> plot;
  view::page_files files;
  files.report_name = report_name;
  files.report = report.get();
  if (argc == 3) {
    files.plot_name = name_of(argv[2]);
    plot = view::open_input(path_of(argv[2]), files.plot_name, nullptr);
    files.plot = plot.get();
  }
  view::file_sink sink(stdout);
  view::write_page(files, sink);
  sink.finish();
  return 0;
}

// novric-view --grammar REPORT.
int print_grammar(const char* argument) {
  const std::string_view name = name_of(argument);
  const std::unique_ptr<view::byte_source> report =
      view::open_input(path_of(argument), name,
                       [&](std::string_view first) { view::check_report_start(first, name); });
  const std::string text = view::best_grammar_section(*report, name);
  view::grammar_listing grammar;
  if (!view::read_first_grammar(text, grammar)) {
    std::fprintf(stderr, "novric-view: '%s' lists no grammar\n", argument);
    return 1;
  }
  view::file_sink sink(stdout);
  sink.write(view::grammar_text(grammar));
  sink.finish();
  return 0;
}

// Runs body; every failure ends with a message and status 1.
int guarded(const std::function<int()>& body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    std::fputs("novric-view: out of memory\n", stderr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "novric-view: %s\n", e.what());
  } catch (...) {
    std::fputs("novric-view: unexpected failure\n", stderr);
  }
  return 1;
}

// Memory that runs out ends the program at once, with its message: a
// bad_alloc thrown then may find no memory left for itself.
void out_of_memory() {
  static const char kMessage[] = "novric-view: out of memory\n";
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  _exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  std::set_new_handler(out_of_memory);
  if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    std::fputs(kUsage, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--grammar") == 0) {
    if (argc != 3) {
      std::fprintf(stderr, "novric-view: --grammar takes one report file\n%s", kUsage);
      return 1;
    }
    std::signal(SIGPIPE, SIG_IGN);
    return guarded([&] { return print_grammar(argv[2]); });
  }
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "novric-view: %s\n%s",
                 argc < 2 ? "no report file given" : "too many arguments", kUsage);
    return 1;
  }
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-' && argv[i][1] != '\0') {
      std::fprintf(stderr,
                   "novric-view: unknown option '%s' (name a file starting with '-' "
                   "as ./%s)\n%s",
                   argv[i], argv[i], kUsage);
      return 1;
    }
  }

  // A closed pipe on standard output is a failed write, not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  // A page begun on standard output is incomplete after a failure.
  return guarded([&] { return run(argc, argv); });
}
