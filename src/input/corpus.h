// The corpus reader. After the KEY section, the corpus file holds one text
// of nested bracketed lists: "(" elements ")" is a pattern (a sequence),
// "[" elements "]" a group, anything else a symbol, each element optionally
// followed by a frequency "*digits". Blanks and commas separate elements.
#ifndef NOVRIC_INPUT_CORPUS_H_
#define NOVRIC_INPUT_CORPUS_H_

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/table_limits.h"
#include "model/symbol_key.h"
#include "model/tree_object.h"

// Capacity of the corpus text, in characters (the corpus_text table).
constexpr int IN_SYNTAX_SIZE = 5000;
// With the tables lifted, the deepest nesting of brackets the parser
// descends into: as deep as a text of IN_SYNTAX_SIZE characters can reach,
// so that a longer text cannot exhaust the stack.
constexpr int MAX_NESTING_DEPTH = IN_SYNTAX_SIZE;
// The longest symbol name, in characters.
constexpr int MAX_SYMBOL_LENGTH = 98;
// The most digits a frequency may have.
constexpr int MAX_FREQUENCY_DIGITS = 19;

// What reading the corpus file gives the run: the key, the corpus root and
// where its patterns stand in the file. The run keeps it to its end: the
// objects of the run point into the corpus.
struct loaded_corpus {
  // The entries of the key, in their order.
  symbol_key key;
  // Set when any symbol of the corpus text carries the "!" mark.
  bool id_marks_in_corpus = false;
  // The root element of the corpus text, normally a group holding New and
  // Old.
  std::unique_ptr<tree_element> root;
  // The line of the corpus file on which each pattern of the corpus text
  // opens, in text order (New's patterns, then Old's); counted from the
  // text's start when the file could not be read again (lines_after_key).
  std::vector<long> pattern_lines;
  bool lines_after_key = false;
};

// Reads the KEY section (read_key), then the rest of the corpus file
// (g_run.corpus_file) up to its end, a NUL character or "~", with tabs and
// line ends turned into blanks, and parses it. On success returns the key
// and the text's first element as the root, and writes "Corpus loaded
// successfully.\n\n"; a syntax error is reported with its listing and is
// fatal, as are a text longer than IN_SYNTAX_SIZE (unless the limits are
// lifted: then a nesting deeper than MAX_NESTING_DEPTH) and the errors of
// the scanning operations.
loaded_corpus load(const table_limits& limits = table_limits());

// A structure the parser dropped because its closing bracket was missing:
// where it opened and where the bracket was looked for, as text positions,
// and where each complete pattern read into it opened (patterns that were
// lost with it).
struct dropped_structure {
  char closing;
  std::size_t opened_at;
  std::size_t failed_at;
  std::vector<std::size_t> lost_patterns;
};

// A recursive-descent parser over one corpus text, with a scan position
// that starts at the text's first character. The text must outlive the
// parser. New sequences and groups take their IDs as their opening bracket
// is read.
class corpus_parser {
 public:
  // max_depth: the deepest nesting of structures parsed; one deeper is fatal.
  explicit corpus_parser(std::string_view text, int max_depth = MAX_NESTING_DEPTH + 1)
      : text_(text), max_depth_(max_depth) {}

  // Advances over blanks and commas; returns the character reached ('\0' at
  // the end of the text).
  char skip_blanks();

  // If text stands at the scan position: advances past it, skips blanks and
  // answers true. Otherwise answers false without moving.
  bool match_text(std::string_view text);

  // Scans one symbol into name: either a quoted name (any characters up to
  // the next double quote), or an optional "!" (sets marked and
  // id_marks()) and the characters up to a blank, comma,
  // bracket or the end. Answers false when no character was taken; blanks
  // after the symbol are skipped only when one was. Names longer than
  // MAX_SYMBOL_LENGTH are fatal.
  bool scan_symbol(std::string& name, bool& marked);

  // If "*" and a digit stand at the scan position, reads the frequency
  // (at most MAX_FREQUENCY_DIGITS digits, a value that fits an int) into
  // element and skips blanks; otherwise does nothing.
  void parse_frequency(tree_element& element);

  // A sequence "(...)" or group "[...]" with its elements, or null. On a
  // missing closing bracket the structure is destroyed and null returned,
  // the scan position staying where the failure was found.
  std::unique_ptr<tree_object> parse_structure();

  // A structure or a symbol, each with its optional frequency, or null.
  std::unique_ptr<tree_element> parse_element();

  // Writes "Error_in_syntax:" and the text from each of the 21 positions
  // up to and including the scan position (fewer near the start) to the
  // report file.
  void report_syntax_error() const;

  std::size_t position() const { return position_; }

  // True once any symbol scanned so far carried the "!" mark (a lone "!"
  // counts too).
  bool id_marks() const { return id_marks_; }

  // The structures dropped so far, in the order their failure was found.
  const std::vector<dropped_structure>& dropped() const { return dropped_; }

  // Where each complete pattern opened that no dropped structure holds, as
  // text positions in text order.
  const std::vector<std::size_t>& complete_patterns() const { return complete_patterns_; }

 private:
  // The character offset characters past the scan position, '\0' past the
  // end of the text.
  char peek(std::size_t offset = 0) const;
  // A symbol element; factored out of parse_element so that its name buffer
  // takes no room in the frames of the descent.
  std::unique_ptr<tree_element> parse_symbol();

  std::string_view text_;
  std::size_t position_ = 0;
  int max_depth_;
  int depth_ = 0;  // structures open at the scan position
  bool id_marks_ = false;
  std::vector<dropped_structure> dropped_;
  // Where each complete pattern opened that no dropped structure holds, in
  // text order.
  std::vector<std::size_t> complete_patterns_;
};

#endif  // NOVRIC_INPUT_CORPUS_H_
