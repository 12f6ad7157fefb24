// The runs of a sweep: every corpus with every combination of the swept
// keywords' values, each with its name, folder and parameters file, and the
// plan file (DIR/plan.tsv) that lists them for collecting the results.
#ifndef NOVRIC_SWEEP_SWEEP_PLAN_H_
#define NOVRIC_SWEEP_SWEEP_PLAN_H_

#include <string>
#include <string_view>
#include <vector>

#include "sweep/params_edit.h"

namespace sweep {

// One --set KEYWORD=V1,V2,...
struct swept_keyword {
  std::string keyword;
  std::vector<std::string> values;
};

// Reads the text of a --set option into out. Empty when it is valid: a
// keyword of the parameters file, given once in sweeps, and values of its
// kind; else the message that names what is wrong.
std::string read_set_option(std::string_view text, const std::vector<swept_keyword>& sweeps,
                            swept_keyword& out);

struct planned_run {
  std::string name;
  std::string corpus;               // as given
  std::vector<std::string> values;  // one per swept keyword
  std::string params;               // the parameters file's text
};

// The grid: corpora outermost, then the keywords in the order given, the
// last one changing fastest. base must pass base_problem().
std::vector<planned_run> make_plan(const std::vector<std::string>& corpora, std::string_view base,
                                   const std::vector<swept_keyword>& sweeps);

// The plan file: a header line "run corpus KEYWORD..." and one line per
// run, tab-separated, with \t, \n, \r and \\ escaped in every cell.
std::string plan_file(const std::vector<planned_run>& runs,
                      const std::vector<swept_keyword>& sweeps);

// Reads a plan file back: the keywords and the runs (without their
// parameters). False with reason set when text is not one.
bool read_plan_file(std::string_view text, std::vector<std::string>& keywords,
                    std::vector<planned_run>& runs, std::string& reason);

}  // namespace sweep

#endif  // NOVRIC_SWEEP_SWEEP_PLAN_H_
