// novric-view REPORT [PLOT] > report.html: writes a browsable HTML page of
// a NOVRIC report, with the chart of its plot file when one is given. "-"
// reads a file from standard input. novric-view --grammar REPORT prints the
// report's best grammar, one pattern a line.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "view/best_grammar.h"
#include "view/page.h"
#include "view/read_file.h"

namespace {

constexpr const char* kUsage =
    "usage: novric-view REPORT [PLOT] > report.html\n"
    "       novric-view --grammar REPORT\n"
    "Writes a self-contained HTML page of a NOVRIC report to standard output,\n"
    "with a chart of the plot file when PLOT is given; with --grammar, the\n"
    "report's best grammar (cleaned) as plain text, one pattern a line.\n";

// "-" names standard input.
bool read_or_complain(const char* path, std::string& contents) {
  std::string reason;
  const char* source = std::strcmp(path, "-") == 0 ? "/dev/stdin" : path;
  if (view::read_file(source, contents, reason)) return true;
  std::fprintf(stderr, "novric-view: cannot read '%s': %s\n", path, reason.c_str());
  return false;
}

// Writes the page and flushes; false with errno set on failure.
bool write_all(std::string_view page) {
  errno = 0;
  const std::size_t written = std::fwrite(page.data(), 1, page.size(), stdout);
  const bool flushed = std::fflush(stdout) == 0;
  if (written != page.size() || !flushed || std::ferror(stdout)) {
    if (errno == 0) errno = EIO;
    return false;
  }
  return true;
}

// novric-view --grammar REPORT.
int print_grammar(const char* path) {
  std::string report;
  if (!read_or_complain(path, report)) return 1;
  const view::split_report split = view::split_into_sections(report);
  view::grammar_listing grammar;
  if (!split.is_report || !view::read_best_grammar(report, split, grammar)) {
    std::fprintf(stderr, "novric-view: '%s' lists no grammar\n", path);
    return 1;
  }
  if (!write_all(view::grammar_text(grammar))) {
    std::fprintf(stderr, "novric-view: cannot write to standard output: %s\n",
                 std::strerror(errno));
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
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
    return print_grammar(argv[2]);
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

  std::string report;
  std::string plot;
  if (!read_or_complain(argv[1], report)) return 1;
  if (argc == 3 && !read_or_complain(argv[2], plot)) return 1;

  view::page_input input;
  input.report_name = std::strcmp(argv[1], "-") == 0 ? "standard input" : argv[1];
  input.report = report;
  input.has_plot = argc == 3;
  if (input.has_plot) {
    input.plot_name = std::strcmp(argv[2], "-") == 0 ? "standard input" : argv[2];
    input.plot = plot;
  }
  if (!write_all(view::render_page(input))) {
    std::fprintf(stderr, "novric-view: cannot write the page to standard output: %s\n",
                 std::strerror(errno));
    return 1;
  }
  return 0;
}
