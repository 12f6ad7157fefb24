/*
 * Runs the learning pass, then works on what it left in final_grammars: the alignments are
 * destroyed, each grammar is copied, and the copies are cleaned and renamed. The final grammars
 * keep their patterns, because the clean-up works only on clones. The steps share the global
 * objects and depend on their order: the record must read the best grammar before its alignments
 * go, and it reads the first cleaned copy once before renaming and once after. Without a final
 * grammar these steps are skipped and only the statistics follow.
 */
#include "pass/run_learning.h"

#include <cstdio>

#include "base/run_state.h"
#include "grammar/form_grammars.h"
#include "grammar/grammar.h"
#include "grammar/grammar_cleanup.h"
#include "grammar/grammar_state.h"
#include "model/class_object.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/sequence.h"
#include "pass/learning_pass.h"
#include "result/result_record.h"
#include "search/search_state.h"

namespace {

// Reads the counts as they stand at the end of the run; the number of alignments is a stored
// count, so it can still be printed once the alignments are destroyed.
void print_statistics() {
  FILE* out = report();
  std::fprintf(out, "STATISTICS\n\n");
  std::fprintf(out, "%s%d%s%d%s%d%s%d%s",
               "Original size of alphabet = ", g_search.alphabet->child_count(),
               "\n\nCurrent size of alphabet = ", g_search.current_alphabet->child_count(),
               "\n\nNumber of original patterns in Old = ", g_grammar.old_pattern_count,
               "\n\nFinal number of alignments = ", g_search.final_alignment_count, "\n\n");
}

// Lets go of the alignments of the run: the lists that only refer to them
// are emptied (the classes' lists too, which the re-parse filled again),
// then the alignments are destroyed.
void release_alignments() {
  global_objects& o = g_objects;
  o.naive_grammar->patterns->unlink_all_children();
  o.full_alignments_from_parsing->unlink_all_children();
  o.driving_patterns_and_alignments->unlink_all_children();
  o.retained_alignments->unlink_all_children();
  for (class_object* c : o.classes->children<class_object>()) c->alignments->unlink_all_children();
  // best_alignment is a plain reference to one of the alignments, so it is reset before the lists
  // below destroy them.
  g_search.best_alignment = nullptr;
  o.created_alignments->destroy_children();
  o.current_alignments_from_parsing->destroy_children();
  o.finished_alignments->destroy_children();
}

// A copy of each final grammar with copies of its patterns, owned by
// cleaned_grammar_patterns, without the context code symbols it does not
// use.
void clean_grammars() {
  global_objects& o = g_objects;
  for (grammar* p : o.final_grammars->children<grammar>()) {
    auto* q = new grammar(*p);
    q->alignments.clear();  // released before the clean-up
    o.cleaned_grammars->add_child(q);
    // The copied grammar still lists the original patterns; they are unlinked so that only clones
    // take their place.
    q->patterns->unlink_all_children();
    for (tree_element* r : p->patterns->children()) {
      tree_element* copy = r->clone();
      o.cleaned_grammar_patterns->add_child(copy);
      q->patterns->add_child_if_absent(copy);
    }
    remove_unused_context_code_symbols(q);
  }
}

}  // namespace

grammar_outcome run_learning(const learning_setup& setup) {
  grammar_outcome outcome = learning_pass(setup);
  FILE* out = report();
  global_objects& o = g_objects;
  result_record* record = setup.record;
  // The record copies the alignments of the best grammar here, while they still exist;
  // release_alignments() below ends them.
  if (record != nullptr) {
    record->take_outcome(outcome);
    if (child_link* best = o.final_grammars->first_link())
      record->take_best_grammar(child_as<grammar>(best), o.naive_grammar);
  }
  if (o.final_grammars->first_link() == nullptr) {
    std::fprintf(out, "No grammar produced in repeat_cpas().\n\n");
  } else {
    std::fprintf(out, "NAIVE GRAMMAR:\n\n");
    print_grammar(o.naive_grammar);
    std::fprintf(out, "CLEANING UP OF GRAMMARS:\n\n");
    release_alignments();
    std::fprintf(out, "GRAMMARS AFTER REMOVAL OF UNUSED CONTEXT CODE SYMBOLS:\n\n");
    clean_grammars();
    // The same grammar object is recorded twice, since the renaming changes it in place.
    child_link* cleaned_best = o.cleaned_grammars->first_link();
    if (record != nullptr && cleaned_best != nullptr)
      record->take_cleaned_grammar(child_as<grammar>(cleaned_best), false);
    std::fprintf(out, "GRAMMARS WITH NEW NAMES FOR CONTEXT CODE SYMBOLS:\n\n");
    for (grammar* g : o.cleaned_grammars->children<grammar>()) rename_code_symbols(g);
    if (record != nullptr && cleaned_best != nullptr)
      record->take_cleaned_grammar(child_as<grammar>(cleaned_best), true);
  }
  print_statistics();
  return outcome;
}
