// Splitting a NOVRIC report into the sections a reader browses: the
// header, the parameters, the key, the corpus, costs, classes, the search,
// best alignments, learning and probabilities of each New pattern, the
// created patterns, re-parsing, full alignments, grammars, clean-up and
// statistics, found by the report's own headings.
#ifndef NOVRIC_VIEW_REPORT_SECTIONS_H_
#define NOVRIC_VIEW_REPORT_SECTIONS_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace view {

enum class section_kind {
  header,           // banner, title, time line, input file
  parameters,       // parameter echo and corpus loading
  key,              // KEY listing
  corpus,           // the whole corpus
  costs,            // alphabet size, frequencies and costs of symbol types
  classes,          // classes of the corpus patterns
  scaling,          // size of the corpus and scaling factors
  pattern_costs,    // PATTERNS IN NEW / ORIGINAL PATTERNS IN OLD
  search,           // one New pattern's search in one window
  best,             // its best alignments at the end of that window
  learning,         // what was learned from the best alignments
  probabilities,    // probabilities of its alignments, patterns and symbols
  created,          // the created patterns, alignments and codes
  alphabet,         // symbols in Old after learning
  learned_classes,  // classes after learning
  reparse,          // the re-parsing heading
  reparse_pattern,  // the re-parsing of one New pattern
  reparse_probabilities,
  full_alignments,  // current full alignments from parsing
  frequencies,      // frequency values after re-parsing
  reparse_costs,    // frequencies and costs after re-parsing
  sorted_full,      // sorted full alignments and their patterns
  grammar_forming,  // numbers of grammars formed
  final_grammars,   // final set of grammars
  no_grammar,       // the note that no grammar was produced
  naive_grammar,
  cleanup,  // grammars after removal of unused context code symbols
  renamed,  // grammars with new names for context code symbols
  statistics,
  end,  // the fatal message, or the last paragraph of a cut-off report
};

// A stretch of the report, [begin, end) in bytes. Sections follow each
// other without gaps and cover the whole report.
struct section {
  section_kind kind = section_kind::header;
  std::size_t begin = 0;
  std::size_t end = 0;
  int pattern = 0;    // position of the New pattern (from 1), 0 when none
  int window = 0;     // window of a search or best section, 0 when none
  std::string id;     // unique anchor name, [a-z0-9-]
  std::string title;  // plain text naming the section
};

// How the report ends.
struct report_end {
  // The report ends with the statistics: the run completed.
  bool completed = false;
  // The report does not end with a blank line, as every message of the
  // program does: it was cut off while being written.
  bool cut_off = false;
  // Without completed: the last paragraph, i.e. the fatal message.
  std::string_view message;
};

struct split_report {
  // The text begins as a NOVRIC report does; otherwise nothing else is set.
  bool is_report = false;
  std::vector<section> sections;
  report_end end;
};

// Splits the report in one pass over its lines; the result refers to the
// report's text, which must outlive it. A heading counts only in
// its place in the order the program writes them, so report text that
// happens to equal a heading elsewhere does not start a section.
split_report split_into_sections(std::string_view report);

// The text of a section.
inline std::string_view section_text(std::string_view report, const section& s) {
  return report.substr(s.begin, s.end - s.begin);
}

}  // namespace view

#endif  // NOVRIC_VIEW_REPORT_SECTIONS_H_
