// The classes a run learned, in the user's names where there are any: the
// classes of the best grammar's cleaned copy (after the renaming of its
// context code symbols), each with the name it had as the grammar was
// formed, the name the user gave it in Old when it came from there, and
// its members' contents symbols. Read from a report or from a result file.
//
// From a report: the first grammar of "GRAMMARS WITH NEW NAMES FOR CONTEXT
// CODE SYMBOLS:" gives the classes (the '%' names right after a pattern's
// opening "<") and their members; the first grammar of "GRAMMARS AFTER
// REMOVAL OF UNUSED CONTEXT CODE SYMBOLS:" (the same patterns in the same
// order, before the renaming) gives each class's formed name, and the first
// of "FINAL SET OF GRAMMARS:" the IDs as formed; "ORIGINAL PATTERNS IN
// OLD:" tells which formed names the user wrote after an Old pattern's "<"
// (the given names), and the status of each symbol of a pattern of Old, so
// that its contents are exact. A pattern that learning made is written
// "< classes... discrimination-symbol contents... >", so its contents are
// the symbols between its discrimination symbol and its closing ">". The
// report does not say which alignment the grammar encodes each New pattern
// with: that needs the result file.
#ifndef NOVRIC_VIEW_CLASS_LISTING_H_
#define NOVRIC_VIEW_CLASS_LISTING_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "view/input_file.h"
#include "view/report_sections.h"
#include "view/result_file.h"

namespace view {

// Bytes read of a section that lists grammars, to find its first grammar.
inline constexpr std::size_t kMostGrammarBytes = std::size_t{8} << 20;

struct class_listing {
  // A best grammar with new names for its classes was found; otherwise
  // the rest is empty and why_none says why.
  bool has_grammar = false;
  std::string why_none;
  long long grammar_id = 0;  // of the cleaned copy, the "Grammar IDn" of its listing
  std::vector<learned_class> classes;
};

// A pattern as the report lists it in a grammar: "ID607: (< %3 2 j o h n >)".
struct listed_pattern {
  std::string id;                    // "607"
  std::vector<std::string> symbols;  // the names between the brackets
};

// Reads a grammar's pattern line; false when it is not one.
bool read_listed_pattern(std::string_view text, listed_pattern& out);

// The names beginning with '%' right after a first "<": the classes a
// pattern is written in.
std::vector<std::string> leading_classes(const std::vector<std::string>& symbols);

// The contents of a pattern that learning made: the symbols after its
// opening "<", its class names and its discrimination symbol, without a
// closing name that begins with '>'.
std::vector<std::string> learned_contents(const std::vector<std::string>& symbols);

// The statuses of a pattern's symbols (true for ID) from its symbol list
// ("< (0, 4.86, LB, ID), %S (1, 4.86, CCS, ID), ..."), unwrapped, for the
// symbols of the given names; empty when the list does not fit them.
std::vector<bool> listed_statuses(std::string_view list, const std::vector<std::string>& names);

// One line of --classes: "%3 (given as %D): t h e | a | m y", the members'
// contents in the grammar's order, "(given as ...)" only for a class the
// user named; ends with a newline.
std::string class_line(const learned_class& c);

// The given names of the classes a pattern declares or refers to, as
// --grammar adds them after the pattern: "  [%3 given as %D; %2 given as
// %N]"; empty when it names none of them.
std::string given_names_note(const listed_pattern& pattern,
                             const std::vector<learned_class>& classes);

// Gathers the classes from the sections of a report, in bounded memory.
class report_classes {
 public:
  // The next section of the report.
  void take(const section& s);
  // The classes, reading the sections kept from report; throws
  // input_error as the reader does.
  class_listing finish(const byte_source& report) const;

 private:
  std::optional<section> pattern_costs_, final_, cleanup_, renamed_;
};

// The classes of a report, in one pass over it and reads of the sections
// that hold them.
class_listing classes_of_report(const byte_source& report, std::string_view name);

// The classes of a result file's facts.
class_listing classes_of_result(const result_facts& facts);

}  // namespace view

#endif  // NOVRIC_VIEW_CLASS_LISTING_H_
