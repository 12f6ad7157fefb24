// A run's result scored against gold files: the segmentation, the classes
// and the brackets of the New patterns the best grammar explains, each
// with its baselines.
#ifndef NOVRIC_EVAL_EVALUATION_H_
#define NOVRIC_EVAL_EVALUATION_H_

#include <optional>
#include <string>
#include <vector>

#include "eval/gold.h"
#include "eval/metrics.h"
#include "eval/run_data.h"

namespace eval {

struct segmentation_result {
  std::string gold;                   // the gold file as named
  segmentation_counts learned;        // the segments of the best grammar's alignments
  segmentation_counts every_symbol;   // baseline: every symbol a word
  segmentation_counts whole_pattern;  // baseline: every New pattern one word
};

struct classes_result {
  std::string gold;
  long held = 0;                        // words the learned basic patterns hold
  std::vector<std::string> left_out;    // of those, the ones the gold does not list
  std::optional<class_scores> learned;  // empty when no word is scored
  std::optional<class_scores> one_class_per_word;
};

struct brackets_result {
  std::string gold;
  counts learned;          // the constituents of the best grammar's alignments
  counts right_branching;  // baseline
};

struct evaluation {
  std::string result;       // the result file as named
  std::string status;       // how its run ended
  std::string corpus;       // the corpus as the run named it
  long new_patterns = 0;    // in the corpus
  std::vector<int> scored;  // the New patterns scored: those the best grammar explains
  std::optional<segmentation_result> segmentation;
  std::optional<classes_result> classes;
  std::optional<brackets_result> brackets;
};

// Checks that the gold files are of different kinds; throws eval_error
// naming two of one kind.
void check_gold_kinds(const std::vector<gold_file>& golds);

// Scores the run against each gold file (at most one of each kind). Every
// line of a segmentation or bracket gold is checked against its New
// pattern, and only the New patterns the best grammar explains are scored,
// each once whatever its frequency. Throws eval_error for a gold file that
// does not fit the corpus. Linear in the sizes of the run and the files.
evaluation evaluate(const run_data& run, const std::vector<gold_file>& golds);

// The scores as the table of standard output, and as JSON
// (format "novric-eval/1"); both end with a line end.
std::string table_text(const evaluation& e);
std::string json_text(const evaluation& e);

// The learned grammar's scores as cells of a table (per cent, "%.2f",
// empty when undefined), with the names of their columns: the scored New
// patterns, then for each kind of gold given, in the order segmentation,
// classes, brackets, its figures.
std::vector<std::string> column_names(const std::vector<gold_kind>& kinds);
std::vector<std::string> column_cells(const evaluation& e);

}  // namespace eval

#endif  // NOVRIC_EVAL_EVALUATION_H_
