// Building the results from finished runs: a sweep's folder (its plan file
// and run folders), or any reports with their plot files.
#ifndef NOVRIC_SWEEP_COLLECT_H_
#define NOVRIC_SWEEP_COLLECT_H_

#include <string>
#include <vector>

#include "sweep/results_table.h"

namespace sweep {

// True when dir holds a sweep: a plan.tsv.
bool is_sweep_folder(const std::string& dir);

// The results of the sweep in dir, in its plan's order, each row linking to
// runs/NAME/run.html, or to runs/NAME/run.report when the run has no page
// (--no-pages). False with reason set when the plan cannot be read.
bool collect_sweep(const std::string& dir, results& out, std::string& reason);

// The results of separate runs, each named by a report file (its plot file
// is the same name with .plot in place of .report, or with .plot added), a
// run folder or a sweep's folder. The swept columns are the parameters whose
// echo differs between the reports. Each run's page is written into
// out_dir/pages/. False with reason set when an input cannot be read.
bool collect_reports(const std::vector<std::string>& inputs, const std::string& out_dir,
                     results& out, std::string& reason);

// Writes results.tsv, results.csv and index.html into dir.
bool write_results(const std::string& dir, const results& r, const std::string& title,
                   std::string& reason);

}  // namespace sweep

#endif  // NOVRIC_SWEEP_COLLECT_H_
