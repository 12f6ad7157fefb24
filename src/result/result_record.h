// The run as data: the record behind the result file of --result. The run
// fills it as it goes (the command line, the parameters, the corpus as
// read, the warnings, the best grammar with the alignments it encodes New
// with, its cleaned form, the classes and the restarts of the beam); the
// entry point gives it the run's end and writes it, in the format
// "novric-result/1" (docs/result-format.md), on every way the run ends.
#ifndef NOVRIC_RESULT_RESULT_RECORD_H_
#define NOVRIC_RESULT_RESULT_RECORD_H_

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "grammar/form_grammars.h"
#include "model/parameters.h"

class grammar;
class group;

// The words of the command line the record names.
struct result_command {
  std::string corpus, parameters, report, latex, plot, result;
  std::vector<std::string> options;  // the options given, in their order
};

// How the run ended, as the result file says it.
enum class result_status {
  running,       // not ended yet: the file as written when the outputs are opened
  complete,      // exit status 0
  fatal,         // a fatal error, status 1
  write_failed,  // an output could not be written, status 1
  interrupted,   // SIGINT or SIGTERM, status 130 or 143
};

struct result_end {
  result_status status = result_status::running;
  int exit_status = 0;
  std::string message;      // the fatal message, the failed write, or where the run stopped
  std::string explanation;  // the line standard error gives after a fatal message
  int signal = 0;           // the signal that stopped an interrupted run
};

class result_record {
 public:
  explicit result_record(result_command command);
  ~result_record();
  result_record(const result_record&) = delete;
  result_record& operator=(const result_record&) = delete;

  // The parameters as read (the font heights as adjusted).
  void take_parameters(const parameter_values& params);
  // The patterns of New and Old as read, with the line each opens on
  // (lines: New's patterns, then Old's; after_key when counted from the
  // text after END_KEY).
  void take_corpus(group* new_patterns, group* old_patterns, const std::vector<long>& lines,
                   bool after_key);
  // How the beam of grammars ended.
  void take_outcome(const grammar_outcome& outcome);
  // The best grammar as formed, with the full alignment of each New pattern
  // it explains (alive until the alignments are released), and the naive
  // grammar.
  void take_best_grammar(grammar* best, grammar* naive);
  // The best grammar's cleaned copy: after the removal of the unused
  // context code symbols (renamed false), then with its code symbols
  // renamed (renamed true).
  void take_cleaned_grammar(grammar* cleaned, bool renamed);
  // The warning lines of the run so far (g_run.warnings).
  void take_warnings(const std::vector<std::string>& warnings);
  void take_end(const result_end& end);

  // The whole record as JSON text, ending with a line end.
  std::string text() const;

 private:
  struct contents;
  std::unique_ptr<contents> contents_;
};

// Writes the record into the result file out, as its whole text: a regular
// file is emptied first. When the outputs are opened (opening set) only a
// regular file is written, so that a FIFO or a device gets the record once,
// at the end.
void write_result(FILE* out, const result_record& record, bool opening);

#endif  // NOVRIC_RESULT_RESULT_RECORD_H_
