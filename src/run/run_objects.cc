/*
 * Fills g_objects with the containers a run works on and empties it again at the end. Creation
 * overwrites the pointers without releasing what they held, so a second run needs
 * destroy_global_objects() in between. Destruction goes by ownership, not by reversed creation
 * order.
 */
#include "run/run_objects.h"

#include "grammar/grammar.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/hit_node.h"

void create_global_objects() {
  global_objects& o = g_objects;
  o.hit_template = new hit_node;
  o.hit_root = new hit_node;
  o.current_alignments_from_parsing = new group;
  o.full_alignments_from_parsing = new reference_group;
  o.finished_alignments = new group;
  o.retained_alignments = new reference_group;
  o.driving_patterns_and_alignments = new reference_group;
  o.created_alignments = new group;
  o.created_codes = new group;
  o.final_grammars = new group;
  o.cleaned_grammars = new group;
  o.cleaned_grammar_patterns = new group;
  o.naive_grammar = new grammar;
  o.classes = new group;
}

namespace {

// Takes the pointer by reference so that the field itself becomes null. Deleting null does
// nothing, which lets a partly filled or already emptied g_objects pass through.
template <typename T>
void release_owner(T*& object) {
  delete object;
  object = nullptr;
}

}  // namespace

void destroy_global_objects() {
  global_objects& o = g_objects;
  // The reference lists first: destroying them unlinks what the others own.
  release_owner(o.full_alignments_from_parsing);
  release_owner(o.retained_alignments);
  release_owner(o.driving_patterns_and_alignments);
  release_owner(o.current_alignments_from_parsing);
  release_owner(o.finished_alignments);
  release_owner(o.created_alignments);
  release_owner(o.created_codes);
  release_owner(o.cleaned_grammars);
  release_owner(o.final_grammars);
  release_owner(o.cleaned_grammar_patterns);
  release_owner(o.naive_grammar);
  release_owner(o.classes);
  release_owner(o.hit_root);
  release_owner(o.hit_template);
  // Resets the fields not released above too, so no old pointer stays reachable.
  o = global_objects();
}
