#include "run/driver.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "base/fatal.h"
#include "base/output_files.h"
#include "base/progress.h"
#include "base/run_state.h"
#include "display/drawing_grids.h"
#include "grammar/grammar_state.h"
#include "input/corpus.h"
#include "input/input_state.h"
#include "input/key.h"
#include "input/parameters.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/model_state.h"
#include "model/sequence.h"
#include "pass/run_learning.h"
#include "run/header.h"
#include "run/run_objects.h"
#include "search/search_state.h"

namespace {

// Ends the run with message, and keeps the system's reason for the line
// that follows it on standard error.
[[noreturn]] void cannot_open(const char* role, const char* name, int error, const char* message) {
  g_run.open_failure = std::string("novric: cannot open the ") + role + " file " + name + ": " +
                       std::strerror(error);
  fatal_error(message);
}

FILE* open_input(const char* role, const char* name, const char* message) {
  FILE* f = std::fopen(name, "r");
  if (f == nullptr) cannot_open(role, name, errno, message);
  note_input_file(f, role, name);
  return f;
}

FILE* open_or_fail(output_kind kind, const char* name, const char* message) {
  FILE* f = open_output(kind, name);
  if (f == nullptr) cannot_open(output_kind_name(kind), name, errno, message);
  return f;
}

// The fatal message on one line: each run of white space that holds a
// newline or a tab becomes one space, and the ends are trimmed.
std::string one_line(const std::string& message) {
  std::string line;
  bool pending_space = false;
  for (char c : message) {
    if (c == '\n' || c == '\t' || c == '\r' || c == ' ') {
      pending_space = true;
      continue;
    }
    if (pending_space && !line.empty()) line += ' ';
    pending_space = false;
    line += c;
  }
  return line;
}

// What standard error says at the end of a failed run: the fatal message
// when it went to the report, the reason a file could not be opened, and
// the first failed write.
int report_end_on_stderr(int code, const std::string& message, const std::string& write_failure) {
  if (g_run.fatal_in_report)
    std::fprintf(stderr, "novric: error: %s (report: %s)\n", one_line(message).c_str(),
                 g_run.outputs[static_cast<int>(output_kind::report)].identity.path.c_str());
  if (!g_run.open_failure.empty()) std::fprintf(stderr, "%s\n", g_run.open_failure.c_str());
  if (!write_failure.empty()) {
    std::fprintf(stderr, "%s\n", write_failure.c_str());
    code = 1;
  }
  return code;
}

// True when object is a group whose children are all patterns of symbols.
bool is_group_of_patterns(tree_element* object) {
  auto* list = dynamic_cast<group*>(object);
  if (list == nullptr) return false;
  for (tree_element* item : list->children()) {
    auto* pattern = dynamic_cast<sequence*>(item);
    if (pattern == nullptr) return false;
    for (tree_element* s : pattern->children()) {
      if (!s->is_symbol()) return false;
    }
  }
  return true;
}

// New is the corpus root's first child and Old its second; further children
// are ignored. Both must be groups of patterns.
void take_new_and_old() {
  auto* root = dynamic_cast<tree_object*>(g_input.corpus);
  tree_element* new_object = nullptr;
  tree_element* old_object = nullptr;
  if (root != nullptr) {
    root->set_cursor(nullptr);
    new_object = root->next_child();
    if (new_object != nullptr) old_object = root->next_child();
  }
  if (new_object == nullptr) fatal_error("main(): invalid New object");
  if (old_object == nullptr) fatal_error("main(): invalid Old object");
  if (!is_group_of_patterns(new_object)) fatal_error("main(): New is not a group of patterns");
  if (!is_group_of_patterns(old_object)) fatal_error("main(): Old is not a group of patterns");
  g_objects.New = static_cast<group*>(new_object);
  g_objects.Old = static_cast<group*>(old_object);
}

// The usage text on standard error; answers the exit status 1.
int usage(const char* program) {
  std::fprintf(stderr,
               "Usage:\n\t%s<in-file><parameters-file><out-file> \t\t\t<latex-file><plot-file>\n",
               program);
  std::fprintf(stderr,
               "\t%s --no-limits <in-file> <parameters-file> <out-file> <latex-file> "
               "<plot-file>: no fixed table ends the run\n",
               program);
  return 1;
}

}  // namespace

void run_driver(const run_files& files, const table_limits& limits) {
  g_run.corpus_file = open_input("corpus", files.corpus, "Fatal: Unable to open input_file\n");
  g_run.parameters_file =
      open_input("parameters", files.parameters, "Unable to open parameters file.\n");
  // No output may be an input, and no two outputs one regular file: all is
  // checked before any output is created or emptied.
  refuse_shared_files(files.report, files.latex, files.plot);
  g_run.report_file =
      open_or_fail(output_kind::report, files.report, "Unable to open write file.\n");
  g_run.latex_file =
      open_or_fail(output_kind::latex, files.latex, "Fatal: Unable to open latex_file\n");
  g_run.plot_file =
      open_or_fail(output_kind::plot, files.plot, "Fatal: Unable to open plot_file\n");

  write_banner();
  print_time();
  std::fprintf(report(), "%s%s%s", "INPUT FILE: ", files.corpus, "\n\n");

  const parameter_values params = read_parameters(g_run.parameters_file, limits);
  echo_parameters(params);
  flush_output(report());

  load(limits);
  take_new_and_old();
  std::fprintf(report(), "%s%d%s", "MAX_ALIGNMENT_LENGTH = ", MAX_ALIGNMENT_LENGTH, "\n\n");
  flush_output(report());
  if (g_input.key_array.empty() && params.USE_ABBREVIATIONS == abbreviation_mode::letters)
    make_letter_abbreviations(limits);
  print_key();
  create_global_objects();
  check_run_bounds(params);
  allocate_drawing_grids(drawing_options_of(params, &g_input.key_array), limits);

  run_learning({params, g_input.corpus, g_input.id_marks_in_corpus, limits});
  check_outputs();
  end_run(0);
}

void release_run() {
  clear_terminal_progress();
  destroy_global_objects();
  reset_input_state();
  reset_search_state();
  release_drawing_grids();
  // Closing flushes every file that is open; the plot file is closed last.
  reset_run_state();
  reset_model_state();
  reset_grammar_state();
}

int novric_main(int argc, char** argv) {
  const char* program = argc > 0 ? argv[0] : "novric";
  int first = 1;  // the first file name
  bool lifted = false;
  if (argc > 1 && std::strncmp(argv[1], "--", 2) == 0) {
    if (std::strcmp(argv[1], "--no-limits") != 0) return usage(program);
    lifted = true;
    first = 2;
  }
  if (argc - first < 5) return usage(program);
  int code = 0;
  std::string message;
  try {
    char** f = argv + first;
    run_driver({f[0], f[1], f[2], f[3], f[4]}, table_limits(lifted));
  } catch (const run_end& end) {
    code = end.code();
    message = end.message();
  } catch (const std::bad_alloc&) {
    // Memory ran out (a huge input with the tables lifted): a fatal error
    // like any other.
    try {
      fatal_error("Out of memory");
    } catch (const run_end& end) {
      code = end.code();
      message = end.message();
    }
  }
  clear_terminal_progress();
  code = report_end_on_stderr(code, message, close_outputs());
  release_run();
  return code;
}
