/*
 * Drives one learning pass through shared global state: the pass takes no arguments and returns
 * nothing here, so its outcome is read back from the global objects, which must be read after it.
 */
#include "grammar/repeat_cpas.h"

#include <cstdio>

#include "grammar/grammar_state.h"
#include "grammar/learning_pass.h"
#include "model/group.h"
#include "run/global_objects.h"
#include "run/run_state.h"
#include "search/search_state.h"

namespace {

void print_statistics() {
  FILE* out = g_run.report_file;
  std::fprintf(out, "STATISTICS\n\n");
  std::fprintf(out, "%s%d%s%d%s%d%s%d%s",
               "Original size of alphabet = ", g_search.original_alphabet_size,
               "\n\nCurrent size of alphabet = ", g_search.current_alphabet_size,
               "\n\nNumber of original patterns in Old = ", g_grammar.old_pattern_count,
               "\n\nFinal number of alignments = ", g_search.final_alignment_count, "\n\n");
}

}  // namespace

void repeat_cpas() {
  g_grammar.pass_count = 1;
  learning_pass();
  // An empty list is only reported, not fatal: the statistics are still written and the count
  // still advances.
  if (g_objects.final_grammars->first_link() == nullptr)
    std::fprintf(g_run.report_file, "No grammar produced in repeat_cpas().\n\n");
  // The clean-up of the final grammars comes in here.
  print_statistics();
  // From the 1 set above, this gives 2 unless the pass itself changed the count.
  ++g_grammar.pass_count;
}
