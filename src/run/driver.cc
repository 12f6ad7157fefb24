#include "run/driver.h"

#include <cstdio>

#include "display/drawing_grids.h"
#include "grammar/grammar_state.h"
#include "grammar/repeat_cpas.h"
#include "input/corpus.h"
#include "input/input_state.h"
#include "input/key.h"
#include "input/parameters.h"
#include "learning/learning_state.h"
#include "model/group.h"
#include "model/model_state.h"
#include "model/sequence.h"
#include "run/fatal.h"
#include "run/global_objects.h"
#include "run/header.h"
#include "run/progress.h"
#include "run/run_state.h"
#include "search/search_state.h"

namespace {

// Longest line of the drawing store; far beyond what any alignment of
// MAX_ALIGNMENT_LENGTH columns of the longest names needs.
constexpr int kMaxDrawingLineLength = 1000000;

FILE* open_or_fail(const char* name, const char* mode, const char* message) {
  FILE* f = std::fopen(name, mode);
  if (f == nullptr) fatal_error(message);
  return f;
}

// True when object is a group whose children are all patterns of symbols.
bool is_group_of_patterns(tree_element* object) {
  auto* list = dynamic_cast<group*>(object);
  if (list == nullptr) return false;
  for (child_link* link = list->first_link(); link != nullptr; link = link->next) {
    auto* pattern = dynamic_cast<sequence*>(link->child);
    if (pattern == nullptr) return false;
    for (child_link* s = pattern->first_link(); s != nullptr; s = s->next) {
      if (!s->child->is_symbol()) return false;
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

}  // namespace

void run_driver(const run_files& files) {
  g_run.corpus_file = open_or_fail(files.corpus, "r", "Fatal: Unable to open input_file\n");
  g_run.parameters_file = open_or_fail(files.parameters, "r", "Unable to open parameters file.\n");
  g_run.report_file = open_or_fail(files.report, "w", "Unable to open write file.\n");
  g_run.latex_file = open_or_fail(files.latex, "w", "Fatal: Unable to open latex_file\n");
  g_run.plot_file = open_or_fail(files.plot, "w", "Fatal: Unable to open plot_file\n");

  write_banner();
  print_time();
  std::fprintf(g_run.report_file, "%s%s%s", "INPUT FILE: ", files.corpus, "\n\n");

  read_parameters(g_run.parameters_file);
  g_run.half_hit_structure_rows = params.HIT_STRUCTURE_ROWS / 2;
  echo_parameters();
  std::fflush(g_run.report_file);

  load();
  take_new_and_old();
  std::fprintf(g_run.report_file, "%s%d%s", "MAX_ALIGNMENT_LENGTH = ", MAX_ALIGNMENT_LENGTH,
               "\n\n");
  std::fflush(g_run.report_file);
  if (g_input.key_count == 0 && params.USE_ABBREVIATIONS == 2) make_letter_abbreviations();
  print_key();
  create_global_objects();
  if (params.WRITE_AL_CHARS_LENGTH > kMaxDrawingLineLength)
    fatal_error("WRITE_AL_CHARS_LENGTH is too large for the drawing store");
  allocate_drawing_grids(params.WRITE_AL_CHARS_LENGTH);

  repeat_cpas();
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
  reset_parameters();
  reset_model_state();
  reset_grammar_state();
  reset_learning_state();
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
