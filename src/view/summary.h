// The facts a reader wants first from a report: the parameters, each New
// pattern's best alignment, the sizes of the best and the naive grammar,
// and how the run ended. Every text is a piece of the report as printed,
// each of a bounded size, and only the first kMostPatternRows New patterns
// are kept, so that the summary of any report fits in little memory.
#ifndef NOVRIC_VIEW_SUMMARY_H_
#define NOVRIC_VIEW_SUMMARY_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "view/grammar_listing.h"
#include "view/input_file.h"
#include "view/report_sections.h"

namespace view {

// New patterns listed one by one in the summary and the contents.
inline constexpr std::size_t kMostPatternRows = 5000;
// Bytes kept of a New pattern's text; a longer one ends in "...".
inline constexpr std::size_t kMostPatternBytes = 1000;
// Patterns of the best grammar listed in the summary.
inline constexpr std::size_t kMostGrammarPatterns = 500;

// One "LABEL = value" line of the parameter echo.
struct parameter {
  std::string name;
  std::string value;
};

// The scores line of an alignment block: "ID9: NSC = 180.16, EC = 21.09,
// CR = 0.12, CD = 159.07,\nAbsolute P = 4.48163579707e-07".
struct alignment_scores {
  std::string id;  // "ID9"
  std::string nsc;
  std::string ec;
  std::string cr;
  std::string cd;
  std::string absolute_p;
};

// What the learning parse found for one New pattern.
struct new_pattern_result {
  long long position = 0;     // from 1, in New's order
  std::string pattern;        // "ID1 (t h e c a t)", unwrapped
  bool pattern_read = false;  // its first search section was read
  bool searched = false;      // a best-alignments listing was reached
  bool has_best = false;      // it kept at least one alignment
  alignment_scores best;      // the first alignment of its last listing
  std::string best_id;        // anchor of that listing, empty when it has none
};

// What the lines of grammar forming say: one "Number of grammars formed
// for New pattern IDn = k" per New pattern, in New's order, each followed
// by "Grammar counter == 0." when that New pattern got no full alignment
// in the re-parse (and the beam of grammars started again after it).
struct beam_facts {
  long long new_patterns = 0;       // lines of grammars formed
  long long unexplained = 0;        // New patterns without a full alignment
  long long first_unexplained = 0;  // position of the first of them, 0 when none
  long long last_unexplained = 0;   // position of the last of them, 0 when none
};

struct summary {
  std::string input_file;  // after "INPUT FILE: "
  std::string time;        // after "Time: "
  std::vector<parameter> parameters;
  std::vector<new_pattern_result> patterns;  // the first kMostPatternRows
  long long pattern_count = 0;               // New patterns in the report
  beam_facts beam;
  bool has_best_grammar = false;  // the first of the final set
  // With its first kMostGrammarPatterns patterns; best_patterns_cut when
  // it has more, or more than the part of its section that was read.
  grammar_listing best_grammar;
  bool best_patterns_cut = false;
  bool has_cleaned_grammar = false;  // the first of the cleaned set
  grammar_listing cleaned_grammar;
  bool has_naive_grammar = false;
  grammar_listing naive_grammar;
  report_end end;
};

// Gathers the summary section by section, reading the first bytes of the
// sections it needs from the report.
class summary_reader {
 public:
  explicit summary_reader(const byte_source& report) : report_(report) {}

  // The next section of the report. anchored: it has an anchor of its own
  // on the page, so that links may lead to it.
  void take(const section& s, bool anchored);
  // Ends the summary with how the report ends.
  summary finish(const report_end& end);

 private:
  const byte_source& report_;
  summary out_;
};

// The summary of a report in memory (tests).
summary summarize(std::string_view report);

}  // namespace view

#endif  // NOVRIC_VIEW_SUMMARY_H_
