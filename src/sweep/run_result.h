// What a finished run gives the results: how it ended, the sizes of its
// best and naive grammars, what it learned, its time and memory, read from
// its report, plot file, result file and status file.
#ifndef NOVRIC_SWEEP_RUN_RESULT_H_
#define NOVRIC_SWEEP_RUN_RESULT_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sweep/run_one.h"
#include "view/input_file.h"

namespace sweep {

struct run_result {
  std::string name;                 // the run's name
  std::string corpus;               // the corpus as named
  std::vector<std::string> values;  // one per swept keyword
  std::string page;                 // the run's page, relative to the results' folder
  std::string status;  // "ok", "failed", "interrupted" (SIGINT or SIGTERM) or "not run"
  // "grammar", "no grammar", the fatal message, the closing line of an
  // interrupted run, or what went wrong
  std::string ending;
  // The numbers as the plot file's last line writes them; empty when the
  // run produced none.
  std::string g, e, total, naive_total, raw_g;
  // The saving of the best grammar against the naive grammar of the same
  // New patterns, and those New patterns ("1-8"); the naive G + E above is
  // that grammar's. A best grammar no smaller than the naive one saves
  // "0.00" (or a negative rounding difference), never an empty cell.
  std::string saving_bits, saving_percent;
  std::string explained;
  double saving_value = 0;  // saving_percent as a number, when has_saving
  bool has_saving = false;
  double total_value = 0;  // total as a number, when has_total
  bool has_total = false;
  long patterns_learned = -1;  // created basic and abstract patterns; -1 when unknown
  long classes_learned = -1;   // classes after learning that were not in the corpus
  double wall_seconds = -1;
  long peak_kb = -1;
  std::vector<std::string> best_grammar;  // its patterns, cleaned when the report has it
  std::string best_grammar_heading;       // "Grammar ID24, G = ..., E = ..., score = ..."
  std::vector<std::pair<std::string, std::string>> parameters;  // the report's echo
  std::string input_file;                                       // the corpus the report names
  // The run's scores against the gold files, one per score column (empty
  // cells when it has none).
  std::vector<std::string> scores;
};

// Reads the result of a run from its report and plot file (null when the
// file could not be read) and its status, in one pass over each file and
// in bounded memory, whatever their sizes. The plot file's figures are
// taken only when its last line is the report's best grammar, as the
// viewer takes them; else the sizes are the report's. A file the viewer's
// reader refuses (one of NUL bytes) makes a row that says why. The name,
// corpus, values and page are left to the caller.
run_result read_result(const view::byte_source* report, const view::byte_source* plot,
                       const run_status& status);

// With the run's result file (novric --result) as well, when result is
// not null: when it is a result file of a run that ended, its figures
// stand for the report's and the plot file's (G, E and G + E of the best
// grammar, the naive G + E of the same New patterns, the saving, the New
// patterns explained) and its end for the report's ending; a result file
// that is missing, invalid or of a run still going leaves the report's.
run_result read_result(const view::byte_source* report, const view::byte_source* plot,
                       const run_status& status, const view::byte_source* result);

// The same for texts in memory; has_report, has_plot and has_result say
// whether the files could be read.
run_result read_result(bool has_report, std::string_view report, bool has_plot,
                       std::string_view plot, const run_status& status, bool has_result = false,
                       std::string_view result = {});

// The saving in per cent of the naive G + E, "%.2f" and never "-0.00";
// empty when naive is not a positive number.
std::string saving_percent_text(double saving, double naive);

// The text with every run of white space and control characters as one
// blank, and no blank at either end: a message fit for one table cell.
std::string one_line(std::string_view text);

}  // namespace sweep

#endif  // NOVRIC_SWEEP_RUN_RESULT_H_
