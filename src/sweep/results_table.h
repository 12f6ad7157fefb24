// The results of a sweep as a table: results.tsv and results.csv, one
// header line and one line per run.
#ifndef NOVRIC_SWEEP_RESULTS_TABLE_H_
#define NOVRIC_SWEEP_RESULTS_TABLE_H_

#include <string>
#include <vector>

#include "sweep/run_result.h"

namespace sweep {

struct results {
  std::vector<std::string> keywords;  // the swept keywords, one column each
  std::vector<run_result> runs;       // in the sweep's order
  // The columns of the scores against gold files (novric-sweep --gold),
  // after the others; each run's scores fill them. Empty without gold.
  std::vector<std::string> score_columns;
  // Files of the runs that were refused (a link, a FIFO, a device), each
  // message naming one; the run's row says so too.
  std::vector<std::string> problems;
};

// The cells of the header line and of one run's line (its scores last).
std::vector<std::string> header_cells(const std::vector<std::string>& keywords,
                                      const std::vector<std::string>& score_columns = {});
std::vector<std::string> row_cells(const run_result& run);

// A line of tab-separated cells; a tab or line end inside a cell becomes a
// blank, so that the line stays one line of the table.
std::string tsv_line(const std::vector<std::string>& cells);

// A line of comma-separated cells; a cell that holds a comma, a quote, a
// blank or a line end is quoted, its quotes doubled. A cell that a
// spreadsheet would take for a formula (it begins with '=', '+', '-', '@',
// a tab or a carriage return, and is not a plain number such as -3.25)
// begins with a "'" that keeps it text.
std::string csv_line(const std::vector<std::string>& cells);

// The whole table in either form.
std::string results_tsv(const results& r);
std::string results_csv(const results& r);

// G + E of runs of different COST_FACTOR are not comparable, so runs are
// ranked by their saving against the naive grammar of the same New
// patterns. A run takes part when it completed (status "ok") with a
// saving per cent.
bool is_ranked(const run_result& run);

// True when a ranks before b: a takes part and b does not, or both do and
// a's saving per cent is the larger.
bool ranks_before(const run_result& a, const run_result& b);

// The corpora of the runs, each once, in the order of their first run.
std::vector<std::string> corpora_of(const results& r);

// The index of the best run of corpus: of its runs that take part, the one
// with the largest saving per cent (the first in the sweep's order among
// equals); -1 when none takes part.
int best_run(const results& r, const std::string& corpus);

// One line per corpus that names its best run: "best run of CORPUS:
// NAME, saving S% against the naive grammar of the same New patterns
// (G + E X against Y)", or "no run of CORPUS to rank: none completed with a
// saving against the naive grammar".
std::vector<std::string> best_run_lines(const results& r);

}  // namespace sweep

#endif  // NOVRIC_SWEEP_RESULTS_TABLE_H_
