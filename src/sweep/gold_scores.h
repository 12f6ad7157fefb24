// The scores of a sweep's runs against gold files (novric-sweep --gold):
// each run's result file, scored by novric-eval's library, as extra
// columns of the results.
#ifndef NOVRIC_SWEEP_GOLD_SCORES_H_
#define NOVRIC_SWEEP_GOLD_SCORES_H_

#include <string>
#include <vector>

#include "eval/gold.h"
#include "sweep/results_table.h"

namespace sweep {

// Reads the gold files, at most one of each kind; throws eval::eval_error
// naming a file that cannot be read, or two of one kind.
std::vector<eval::gold_file> read_gold_files(const std::vector<std::string>& paths);

// Sets r's score columns and each run's scores: the learned grammar's
// figures (novric-eval's columns) from the result file of the run's
// folder, dir/runs/NAME/run.json, read through no link. A run without a
// readable result, or without a best grammar, has empty cells; so has one
// whose result a gold file does not fit, and for a completed run that
// message (naming the run) is added to problems. Nothing to do without
// gold files.
void add_gold_scores(const std::string& dir, const std::vector<eval::gold_file>& golds, results& r,
                     std::vector<std::string>& problems);

}  // namespace sweep

#endif  // NOVRIC_SWEEP_GOLD_SCORES_H_
