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
};

// The cells of the header line and of one run's line.
std::vector<std::string> header_cells(const std::vector<std::string>& keywords);
std::vector<std::string> row_cells(const run_result& run);

// A line of tab-separated cells; a tab or line end inside a cell becomes a
// blank, so that the line stays one line of the table.
std::string tsv_line(const std::vector<std::string>& cells);

// A line of comma-separated cells; a cell that holds a comma, a quote, a
// blank or a line end is quoted, its quotes doubled.
std::string csv_line(const std::vector<std::string>& cells);

// The whole table in either form.
std::string results_tsv(const results& r);
std::string results_csv(const results& r);

// The index of the best run: the lowest G + E of the runs that have one;
// -1 when none has.
int best_run(const results& r);

}  // namespace sweep

#endif  // NOVRIC_SWEEP_RESULTS_TABLE_H_
