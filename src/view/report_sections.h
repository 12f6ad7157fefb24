// Splitting a NOVRIC report into the sections a reader browses: the
// header, the parameters, the key, the corpus, costs, classes, the search,
// best alignments, learning and probabilities of each New pattern, the
// created patterns, re-parsing, full alignments, grammars, clean-up and
// statistics, found by the report's own headings.
#ifndef NOVRIC_VIEW_REPORT_SECTIONS_H_
#define NOVRIC_VIEW_REPORT_SECTIONS_H_

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "view/input_file.h"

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
  end,   // the fatal message, or the last paragraph of a cut-off report
  more,  // on the page: a run of New patterns' sections shown as one piece
};

// A stretch of the report, [begin, end) in bytes. Sections follow each
// other without gaps and cover the whole report.
struct section {
  section_kind kind = section_kind::header;
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t lines = 0;  // its number of lines (a last one without line end counts)
  long long pattern = 0;  // position of the New pattern (from 1), 0 when none
  int window = 0;         // window of a search or best section, 0 when none
  std::size_t parts = 0;  // of a run of kind more: the sections in it
  std::string id;         // unique anchor name, [a-z0-9-]
  std::string title;      // plain text naming the section
};

// How the report ends.
struct report_end {
  // The report ends with the statistics: the run completed.
  bool completed = false;
  // The report does not end with a blank line, as every message of the
  // program does, nor with the closing line of an interrupted run: it was
  // cut off while being written.
  bool cut_off = false;
  // The report ends with the closing line of a run that a signal stopped
  // ("Run interrupted by SIGINT in the learning pass after ...").
  bool interrupted = false;
  // Without completed: the start of the last paragraph, i.e. the fatal
  // message or the closing line, or of the last section when that begins
  // later.
  std::size_t message_begin = 0;
  // Its size without the line ends at the very end.
  std::size_t message_size = 0;
  // Its first kMostMessageBytes bytes at most, cut after a line if one
  // ends in them.
  std::string message;
};

inline constexpr std::size_t kMostMessageBytes = 4096;

// The beginning of the closing line of an interrupted run.
inline constexpr std::string_view kInterruptedLine = "Run interrupted by ";

// True when text (the first bytes of a file) begins as a NOVRIC report
// does: with "NOVRIC version " or a message that a file could not be opened.
bool begins_as_report(std::string_view text);

// Splits the report into sections in one pass over its lines, calling
// each for every section in order, and returns how the report ends. The
// last section of a report whose run did not complete is its last
// paragraph, of kind end. A heading counts only in its place in the order
// the program writes them, so report text that happens to equal a heading
// elsewhere does not start a section. Anchors are unique. Throws
// input_error (a file that cannot be read, or not text).
report_end scan_sections(const byte_source& report, std::string_view name,
                         const std::function<void(const section&)>& each);

// A paragraph of a section (a run of lines between empty lines): its bytes
// [begin, end) in the report, without the last line's end, its first
// line's head, whether that line, all of it in the head, is the whole
// paragraph, and its last byte.
struct paragraph {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::string head;
  bool one_short_line = false;
  char last = '\0';
};

// Calls each for every paragraph of section s of report, in order, in
// bounded memory. Throws input_error.
void for_each_paragraph(const byte_source& report, const section& s,
                        const std::function<void(const paragraph&)>& each);

struct split_report {
  // The text begins as a NOVRIC report does; otherwise nothing else is set.
  bool is_report = false;
  std::vector<section> sections;
  report_end end;
};

// The sections of a report in memory, gathered (tests and small reports).
split_report split_into_sections(std::string_view report);

// The text of a section.
inline std::string_view section_text(std::string_view report, const section& s) {
  return report.substr(s.begin, s.end - s.begin);
}

}  // namespace view

#endif  // NOVRIC_VIEW_REPORT_SECTIONS_H_
