// The verdict of a run as the summary gives it: how the run ended, which
// New patterns the best grammar explains, and its G + E against the naive
// grammar's of the same New patterns, in the words of the program's
// closing line on standard error.
#ifndef NOVRIC_VIEW_VERDICT_H_
#define NOVRIC_VIEW_VERDICT_H_

#include <string>

#include "view/plot_file.h"
#include "view/summary.h"

namespace view {

enum class outcome {
  unfinished,    // the report does not end with its statistics
  interrupted,   // a signal stopped the run; the report ends with its closing line
  no_grammar,    // the run completed without a best grammar
  learned,       // the best grammar is smaller than the naive one
  naive_best,    // nothing learned paid off
  not_compared,  // no naive grammar of the same New patterns is known
};

struct verdict {
  outcome kind = outcome::unfinished;
  long long new_patterns = 0;  // in the report
  // The New patterns the best grammar explains: those after the last one
  // without a grammar.
  long long first_explained = 0;
  long long last_explained = 0;
  // The naive grammar of the same New patterns, "%.2f" texts: the report's
  // when the best grammar explains every New pattern, else the differences
  // of the plot file's naive columns over those New patterns.
  bool has_naive = false;
  bool naive_from_plot = false;
  std::string naive_g;
  std::string naive_e;
  std::string naive_score;
  std::string difference;  // naive G + E less the best grammar's, "%.2f"
  std::string percent;     // the difference in per cent of the naive G + E
  // A plot file was given whose last line is not the report's best grammar.
  bool plot_mismatch = false;
  std::string sentence;  // the verdict in words, ending in '.'
  std::string warning;   // why the best grammar leaves New patterns out; empty when it does not
};

// Judges the run of facts, with the plot file when one was read.
verdict judge(const summary& facts, const plot_data* plot);

}  // namespace view

#endif  // NOVRIC_VIEW_VERDICT_H_
