// The facts a reader wants first from a report: the parameters, each New
// pattern's best alignment, the sizes of the best and the naive grammar,
// and how the run ended. Every text is a piece of the report as printed.
#ifndef NOVRIC_VIEW_SUMMARY_H_
#define NOVRIC_VIEW_SUMMARY_H_

#include <string>
#include <string_view>
#include <vector>

#include "view/grammar_listing.h"
#include "view/report_sections.h"

namespace view {

// One "LABEL = value" line of the parameter echo.
struct parameter {
  std::string_view name;
  std::string_view value;
};

// The scores line of an alignment block: "ID9: NSC = 180.16, EC = 21.09,
// CR = 0.12, CD = 159.07,\nAbsolute P = 4.48163579707e-07".
struct alignment_scores {
  std::string_view id;  // "ID9"
  std::string_view nsc;
  std::string_view ec;
  std::string_view cr;
  std::string_view cd;
  std::string_view absolute_p;
};

// What the learning parse found for one New pattern.
struct new_pattern_result {
  int position = 0;       // from 1, in New's order
  std::string pattern;    // "ID1 (t h e c a t)", unwrapped
  std::string search_id;  // anchor of its first search section
  bool searched = false;  // a best-alignments listing was reached
  bool has_best = false;  // it kept at least one alignment
  alignment_scores best;  // the first alignment of its last listing
  std::string best_id;    // anchor of that listing
};

struct summary {
  std::string_view input_file;  // after "INPUT FILE: "
  std::string_view time;        // after "Time: "
  std::vector<parameter> parameters;
  std::vector<new_pattern_result> patterns;
  bool has_best_grammar = false;  // the first of the final set
  grammar_listing best_grammar;
  bool has_cleaned_grammar = false;  // the first of the cleaned set
  grammar_listing cleaned_grammar;
  bool has_naive_grammar = false;
  grammar_listing naive_grammar;
  report_end end;
};

// Reads an alignment block's scores from its first paragraph. False when
// the paragraph is not one.
bool read_alignment_scores(std::string_view paragraph, alignment_scores& out);

// Gathers the summary from a report and its sections. The summary refers
// to the report's text, which must outlive it.
summary summarize(std::string_view report, const split_report& split);

}  // namespace view

#endif  // NOVRIC_VIEW_SUMMARY_H_
