// The learning pass: lists the corpus, sets up symbol types and costs,
// forms the classes, computes pattern costs and scaling factors, summarizes
// the corpus, lists what learning created and the alphabet of Old, and
// reports the best grammar. It owns the search's work tables while it runs.
#ifndef NOVRIC_PASS_LEARNING_PASS_H_
#define NOVRIC_PASS_LEARNING_PASS_H_

#include "base/table_limits.h"
#include "grammar/form_grammars.h"
#include "model/parameters.h"

class group;
class result_record;
class tree_element;
enum class pattern_kind;

// What the driver hands the learning: the parameters, the corpus as read
// (its root, owned by the input, and whether its text marks ID symbols with
// "!"), the limits of the work tables, the record of the result file
// (null without --result), and whether the report is brief (--brief: no
// tracing of the search cycles, no counts after each New pattern of the
// re-parse).
struct learning_setup {
  parameter_values params;
  tree_element* corpus = nullptr;
  bool id_marks_in_corpus = false;
  table_limits limits;
  result_record* record = nullptr;
  bool brief = false;
};

// The body of the run's one learning pass, on the global objects: gives the
// search, learning and grammars their options and limits, and owns the
// search's work tables while it runs. Answers how the beam of grammars
// ended.
grammar_outcome learning_pass(const learning_setup& setup);

// Writes title and a blank line, then the ID and the line (print mode 1) of
// each sequence of list whose kind is kind, or of every sequence when kind
// is pattern_kind::none.
void list_created(group* list, const char* title, pattern_kind kind);

#endif  // NOVRIC_PASS_LEARNING_PASS_H_
