// The run's one straight path: open the files, write the header, read the
// parameters and echo them, then hand over to the later stages.
#ifndef NOVRIC_RUN_DRIVER_H_
#define NOVRIC_RUN_DRIVER_H_

#include "base/table_limits.h"
#include "grammar/form_grammars.h"
#include "input/corpus.h"
#include "model/parameters.h"

// The five file names of the command line, in their order, and the result
// file of --result (null without it).
struct run_files {
  const char* corpus;
  const char* parameters;
  const char* report;
  const char* latex;
  const char* plot;
  const char* result = nullptr;
};

class result_record;

// What a complete run answers: how the beam of grammars ended, and the
// parameters it ran with.
struct run_result {
  grammar_outcome outcome;
  parameter_values params;
};

// Runs the program on the named files, with the fixed tables at their
// specified sizes or lifted (--no-limits). Returns after a complete run; a
// failure ends the run by throwing run_end. The files stay open until
// close_outputs() and release_run(). input receives what reading the corpus
// file gives (load()): the caller keeps it until after release_run(), since
// the run's objects point into the corpus. strict (--strict): the inputs are read
// and checked before any output is opened, and a warning that loses input
// or leaves a pattern unusable ends the run there (status 1) with the
// outputs untouched. record, with files.result, is the record of the result
// file: the run fills it as it goes. brief (--brief): the report leaves out
// the tracing of each search cycle and the re-parse's counts after each New
// pattern; nothing else of the run or its other outputs changes.
run_result run_driver(const run_files& files, const table_limits& limits, loaded_corpus& input,
                      bool strict = false, result_record* record = nullptr, bool brief = false);

// Releases everything the run still holds but the loaded corpus (held by
// run_driver's caller) and closes its files, so that the process can end;
// safe to call after a failure at any point.
void release_run();

// The whole program behind main(): the options and the usage check, the
// driver, the end of the run and its lines on standard error. Returns the
// exit status. "--help" or "--version" alone prints its text (status 0).
// Before the five names stand, in any order, --no-limits (the fixed tables
// are lifted), --summary (the closing summary line also when standard
// error is not a terminal), --strict and --brief (see run_driver), --result FILE
// (the run as data, in JSON, into FILE, written on every way the run ends
// once the outputs are open); any other word that begins with "--" there
// is an unknown option, and prints the usage text.
int novric_main(int argc, char** argv);

#endif  // NOVRIC_RUN_DRIVER_H_
