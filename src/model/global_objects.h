// The global objects every stage of the run works on. The driver creates
// them in a fixed order once the corpus is loaded (their IDs depend on it;
// run/run_objects.h); they live until the end of the run. The lists that
// only refer to objects owned by others are reference groups.
#ifndef NOVRIC_MODEL_GLOBAL_OBJECTS_H_
#define NOVRIC_MODEL_GLOBAL_OBJECTS_H_

#include "model/retired_patterns.h"

class grammar;
class group;
class hit_node;
class reference_group;

struct global_objects {
  // The corpus's first and second groups; owned by the corpus root.
  group* New = nullptr;
  group* Old = nullptr;

  hit_node* hit_template = nullptr;
  hit_node* hit_root = nullptr;
  group* current_alignments_from_parsing = nullptr;
  reference_group* full_alignments_from_parsing = nullptr;
  group* finished_alignments = nullptr;
  reference_group* retained_alignments = nullptr;
  reference_group* driving_patterns_and_alignments = nullptr;
  group* created_alignments = nullptr;
  group* created_codes = nullptr;
  // The members of created_alignments and created_codes that learning has
  // done with, as the listings need them, in the order they were released.
  retired_patterns retired_alignments;
  retired_patterns retired_codes;
  group* final_grammars = nullptr;
  group* cleaned_grammars = nullptr;
  group* cleaned_grammar_patterns = nullptr;
  grammar* naive_grammar = nullptr;
  group* classes = nullptr;
};

extern global_objects g_objects;

#endif  // NOVRIC_MODEL_GLOBAL_OBJECTS_H_
