#include "run/driver.h"

#include <cstdio>

#include "input/parameters.h"
#include "run/fatal.h"
#include "run/header.h"
#include "run/run_state.h"

namespace {

FILE* open_or_fail(const char* name, const char* mode, const char* message) {
  FILE* f = std::fopen(name, mode);
  if (f == nullptr) fatal_error(message);
  return f;
}

}  // namespace

void run_driver(const run_files& files) {
  g_run.corpus_file = open_or_fail(files.corpus, "r", "Fatal: Unable to open input_file\n");
  g_run.parameters_file = open_or_fail(files.parameters, "r", "Unable to open parameters file.\n");
  g_run.report_file = open_or_fail(files.report, "w", "Unable to open write file.\n");
  g_run.latex_file = open_or_fail(files.latex, "w", "Fatal: Unable to open latex_file\n");
  g_run.plot_file = open_or_fail(files.plot, "w", "Fatal: Unable to open plot_file\n");
  g_run.corpus_name = files.corpus;

  write_banner();
  print_time();
  std::fprintf(g_run.report_file, "%s%s%s", "INPUT FILE: ", files.corpus, "\n\n");

  read_parameters(g_run.parameters_file);
  g_run.half_hit_structure_rows = params.HIT_STRUCTURE_ROWS / 2;
  echo_parameters();
  std::fflush(g_run.report_file);

  // The corpus reader and the learning run take over from here.
  end_run(0);
}

void release_run() {
  // Closing flushes every file that is open; the plot file is closed last.
  reset_run_state();
  reset_parameters();
}

int novric_main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr,
                 "Usage:\n\t%s<in-file><parameters-file><out-file> \t\t\t<latex-file><plot-file>\n",
                 argc > 0 ? argv[0] : "novric");
    return 1;
  }
  int code = 0;
  try {
    run_driver({argv[1], argv[2], argv[3], argv[4], argv[5]});
  } catch (const run_end& end) {
    code = end.code();
  }
  release_run();
  return code;
}
