/*
 * Scores each run by reading its result file back from disk and passing it to the eval library
 * together with the gold files. The kinds in the golds list fix the column headings, and the same
 * list scores each run, so headings and cells stay in step.
 */
#include "sweep/gold_scores.h"

#include "eval/evaluation.h"
#include "eval/run_data.h"
#include "sweep/run_one.h"
#include "sweep/text_file.h"

namespace sweep {

std::vector<eval::gold_file> read_gold_files(const std::vector<std::string>& paths) {
  std::vector<eval::gold_file> golds;
  for (const std::string& path : paths) golds.push_back(eval::read_gold_file(path));
  eval::check_gold_kinds(golds);
  return golds;
}

void add_gold_scores(const std::string& dir, const std::vector<eval::gold_file>& golds, results& r,
                     std::vector<std::string>& problems) {
  if (golds.empty()) return;
  std::vector<eval::gold_kind> kinds;
  for (const eval::gold_file& g : golds) kinds.push_back(g.kind);
  r.score_columns = eval::column_names(kinds);
  for (run_result& run : r.runs) {
    // Filled before anything can fail, so a run skipped below still has one empty cell per score
    // column.
    run.scores.assign(r.score_columns.size(), "");
    const std::string path = dir + "/runs/" + run.name + "/" + kResultFile;
    std::string text;
    std::string reason;
    read_rules rules;
    rules.most_bytes = std::size_t{1} << 30;
    if (!read_text_file(path, rules, text, reason)) continue;
    eval::run_data data;
    try {
      data = eval::read_run_data(text, path);
    } catch (const eval::eval_error&) {
      continue;  // no result to score, such as a run without a best grammar
    }
    try {
      // When evaluate throws, nothing has been assigned yet and the empty cells remain.
      run.scores = eval::column_cells(eval::evaluate(data, golds));
    } catch (const eval::eval_error& e) {
      // A gold file that does not fit the run's corpus.
      if (run.status == "ok") problems.push_back(run.name + ": " + e.what());
    }
  }
}

}  // namespace sweep
