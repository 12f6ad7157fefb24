#include "input/corpus.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "base/fatal.h"
#include "base/number_list.h"
#include "base/run_state.h"
#include "base/warnings.h"
#include "input/characters.h"
#include "input/key.h"
#include "model/group.h"
#include "model/sequence.h"
#include "model/symbol.h"

namespace {

// How many positions before the scan position the syntax-error listing
// starts.
constexpr std::size_t kListingBack = 20;

// True for the characters that end an unquoted name ('\0': the end of the
// text).
bool ends_unquoted_name(char c) {
  return c == ' ' || c == ',' || c == '(' || c == ')' || c == '[' || c == ']' || c == '\0';
}

// The next character of the corpus text in in, a CR LF pair read as one
// line end; EOF at the end of the text (the end of the file, a NUL or "~").
int next_text_character(FILE* in) {
  int c = std::getc(in);
  if (c == '\0' || c == '~') return EOF;
  if (c == '\r') {
    int next = std::getc(in);
    if (next == '\n') {
      c = '\n';
    } else if (next != EOF) {
      std::ungetc(next, in);
    }
  }
  return c;
}

// Ends the run because the corpus text does not fit its table; read
// characters were taken and the character that does not fit is the next.
[[noreturn]] void fail_on_long_text(FILE* in, long long read) {
  long long total = read + 1;
  while (next_text_character(in) != EOF) ++total;
  fatal_error(table_limits::message(fixed_table::corpus_text),
              "the corpus text after END_KEY holds " + std::to_string(total) +
                  " characters, more than the " +
                  std::to_string(table_limits::capacity(fixed_table::corpus_text)) +
                  " it may hold (notes after ~ do not count): shorten it, or run novric "
                  "--no-limits");
}

// Reads the rest of in into text up to the end of the file, a NUL character
// or "~", none of which is stored. Tabs and line ends (LF or CR LF) are
// stored as one blank each. A text longer than the corpus_text table is
// fatal unless the limits are lifted.
void read_corpus_text(FILE* in, const table_limits& limits, std::string& text,
                      std::vector<std::size_t>& line_ends) {
  for (int c = next_text_character(in); c != EOF; c = next_text_character(in)) {
    const long long count = static_cast<long long>(text.size()) + 1;
    if (!limits.fits(fixed_table::corpus_text, count)) fail_on_long_text(in, count - 1);
    if (c == '\n') line_ends.push_back(text.size());
    if (c == '\n' || c == '\t') c = ' ';
    text.push_back(static_cast<char>(c));
  }
}

// Where the corpus text starts in its file.
struct text_start {
  long lines_before = -1;  // line ends before it; -1 when in is not seekable
  long column = 0;         // characters before it on its line
};

// Where the text that starts after the first bytes of in stands, or
// lines_before -1 when in cannot be read again from its start (a pipe).
// Leaves the read position at bytes.
text_start start_of_text(FILE* in, long bytes) {
  text_start start;
  if (bytes < 0 || std::fseek(in, 0, SEEK_SET) != 0) return start;
  long lines = 0;
  long column = 0;
  for (long i = 0; i < bytes; ++i) {
    const int c = std::getc(in);
    if (c == EOF) break;
    ++column;
    if (c == '\n') {
      ++lines;
      column = 0;
    }
  }
  if (std::fseek(in, bytes, SEEK_SET) != 0) return start;
  start.lines_before = lines;
  start.column = column;
  return start;
}

// The line of the corpus file that holds text position at, counted from 1,
// given the line ends inside the text and the lines before it.
long line_of(std::size_t at, const std::vector<std::size_t>& line_ends, long lines_before) {
  // The line ends are in text order: those before at are the first ones.
  const auto before = std::lower_bound(line_ends.begin(), line_ends.end(), at) - line_ends.begin();
  return lines_before + 1 + static_cast<long>(before);
}

// The column of text position at on its line, counted from 1.
long column_of(std::size_t at, const std::vector<std::size_t>& line_ends, long start_column) {
  long column = static_cast<long>(at) + 1 + start_column;
  for (std::size_t end : line_ends) {
    if (end >= at) break;
    column = static_cast<long>(at - end);
  }
  return column;
}

// ", with the 6 patterns read into it (lines 6-11): 7 patterns lost" for
// the patterns lost with a dropped structure; empty when there are none.
std::string lost_patterns_text(const dropped_structure& d,
                               const std::vector<std::size_t>& line_ends, long lines_before) {
  if (d.lost_patterns.empty()) return "";
  std::vector<long> lines;
  for (std::size_t at : d.lost_patterns) lines.push_back(line_of(at, line_ends, lines_before));
  const bool one_line =
      std::count(lines.begin(), lines.end(), lines.front()) == static_cast<long>(lines.size());
  const std::size_t n = d.lost_patterns.size();
  const bool pattern = d.closing == ')';
  std::string text = ", with the " + std::to_string(n) + (n == 1 ? " pattern " : " patterns ") +
                     (pattern ? "read into it" : "in it") + (one_line ? " (line " : " (lines ") +
                     number_list(lines) + ")";
  if (pattern) text += ": " + std::to_string(n + 1) + " patterns lost";
  return text;
}

// A warning on standard error for each structure the parser dropped, so
// that a missing bracket does not pass unnoticed.
void warn_of_dropped_structures(const corpus_parser& parser,
                                const std::vector<std::size_t>& line_ends, long lines_before) {
  for (const dropped_structure& d : parser.dropped()) {
    ++g_run.strict_warnings;
    const char* kind = d.closing == ')' ? "pattern" : "group";
    if (lines_before < 0) {
      warn(
          "novric: warning: corpus text, line %ld after the key: '%c' expected: the %s "
          "opened on line %ld after the key was dropped%s\n",
          line_of(d.failed_at, line_ends, 0), d.closing, kind, line_of(d.opened_at, line_ends, 0),
          lost_patterns_text(d, line_ends, 0).c_str());
    } else {
      warn(
          "novric: warning: corpus file, line %ld: '%c' expected: the %s opened on line "
          "%ld was dropped%s\n",
          line_of(d.failed_at, line_ends, lines_before), d.closing, kind,
          line_of(d.opened_at, line_ends, lines_before),
          lost_patterns_text(d, line_ends, lines_before).c_str());
    }
  }
}

// The explanation of a syntax error: where reading stopped, and what stood
// there.
std::string syntax_error_explanation(const corpus_parser& parser, std::string_view text,
                                     const std::vector<std::size_t>& line_ends, text_start start) {
  const std::size_t at = parser.position();
  std::string where;
  if (start.lines_before < 0) {
    where = "line " + std::to_string(line_of(at, line_ends, 0)) + " after the key";
  } else {
    where = "line " + std::to_string(line_of(at, line_ends, start.lines_before)) + ", column " +
            std::to_string(column_of(at, line_ends, start.column));
  }
  std::string found;
  if (at >= text.size())
    found = ", at the end of the text";
  else if (text[at] != ' ')
    found = std::string(", before '") + text[at] + "'";
  std::string text_of =
      "the corpus text after END_KEY must be one group [ [New patterns] [Old "
      "patterns] ]: reading stopped on " +
      where + found;
  if (!parser.dropped().empty())
    text_of += ", a closing bracket is missing (see the warning above)";
  return text_of;
}

}  // namespace

loaded_corpus load(const table_limits& limits) {
  loaded_corpus loaded;
  loaded.key = read_key(limits);
  std::string in_syntax;
  const long text_offset = std::ftell(g_run.corpus_file);
  std::vector<std::size_t> line_ends;
  read_corpus_text(g_run.corpus_file, limits, in_syntax, line_ends);

  corpus_parser parser(in_syntax, limits.lifted() ? MAX_NESTING_DEPTH : MAX_NESTING_DEPTH + 1);
  parser.skip_blanks();
  loaded.root = parser.parse_element();
  const text_start start = start_of_text(g_run.corpus_file, text_offset);
  if (!parser.dropped().empty()) warn_of_dropped_structures(parser, line_ends, start.lines_before);
  if (loaded.root == nullptr) {
    parser.report_syntax_error();
    fatal_error("Error in syntax in 'load'",
                syntax_error_explanation(parser, in_syntax, line_ends, start));
  }
  loaded.id_marks_in_corpus = parser.id_marks();
  for (std::size_t at : parser.complete_patterns())
    loaded.pattern_lines.push_back(line_of(at, line_ends, std::max(start.lines_before, 0L)));
  loaded.lines_after_key = start.lines_before < 0;
  std::fprintf(report(), "Corpus loaded successfully.\n\n");
  return loaded;
}

char corpus_parser::peek(std::size_t offset) const {
  std::size_t at = position_ + offset;
  return at < text_.size() ? text_[at] : '\0';
}

char corpus_parser::skip_blanks() {
  while (peek() == ' ' || peek() == ',') ++position_;
  return peek();
}

bool corpus_parser::match_text(std::string_view text) {
  if (text_.compare(position_, text.size(), text) != 0) return false;
  position_ += text.size();
  skip_blanks();
  return true;
}

bool corpus_parser::scan_symbol(std::string& name, bool& marked) {
  name.clear();
  marked = false;
  auto take = [this, &name] {
    if (name.size() == MAX_SYMBOL_LENGTH) fatal_error("Symbol too long in 'symbol'");
    name += text_[position_++];
  };
  if (peek() == '"') {
    ++position_;
    while (position_ < text_.size() && peek() != '"') take();
    if (peek() == '"') ++position_;
  } else {
    if (peek() == '!') {
      id_marks_ = true;
      marked = true;
      ++position_;
      if (peek() == ' ') return false;
    }
    while (!ends_unquoted_name(peek())) take();
  }
  if (name.empty()) return false;
  skip_blanks();
  return true;
}

void corpus_parser::parse_frequency(tree_element& element) {
  if (peek() != '*' || !is_digit(peek(1))) return;
  ++position_;
  unsigned long long value = 0;  // 19 digits always fit
  for (int digits = 1; is_digit(peek()); ++digits) {
    if (digits > MAX_FREQUENCY_DIGITS) fatal_error("Frequency digits in input too long");
    value = value * 10 + static_cast<unsigned>(peek() - '0');
    ++position_;
  }
  if (value > INT_MAX) fatal_error("Frequency too large in input");
  element.frequency = static_cast<int>(value);
  skip_blanks();
}

std::unique_ptr<tree_object> corpus_parser::parse_structure() {
  std::unique_ptr<tree_object> structure;
  std::string_view closing;
  const std::size_t opened_at = position_;
  if (match_text("(")) {
    structure = std::make_unique<sequence>();
    closing = ")";
  } else if (match_text("[")) {
    structure = std::make_unique<group>();
    closing = "]";
  } else {
    return nullptr;
  }
  if (++depth_ > max_depth_)
    fatal_error("Corpus text nested more than " + std::to_string(max_depth_) + " brackets deep");
  while (std::unique_ptr<tree_element> element = parse_element()) {
    structure->add_child(element.release());
  }
  --depth_;
  if (!match_text(closing)) {
    dropped_structure d{closing[0], opened_at, position_, {}};
    auto inside = complete_patterns_.end();
    while (inside != complete_patterns_.begin() && *(inside - 1) > opened_at) --inside;
    d.lost_patterns.assign(inside, complete_patterns_.end());
    complete_patterns_.erase(inside, complete_patterns_.end());
    dropped_.push_back(std::move(d));
    return nullptr;
  }
  if (closing[0] == ')') complete_patterns_.push_back(opened_at);
  return structure;
}

std::unique_ptr<tree_element> corpus_parser::parse_element() {
  if (std::unique_ptr<tree_object> structure = parse_structure()) {
    parse_frequency(*structure);
    return structure;
  }
  return parse_symbol();
}

std::unique_ptr<tree_element> corpus_parser::parse_symbol() {
  std::string name;
  bool marked = false;
  if (!scan_symbol(name, marked)) return nullptr;
  auto element = std::make_unique<symbol>(name.c_str(), 1, NULL_VALUE);
  element->status = marked ? symbol_status::ID : symbol_status::CNT;
  parse_frequency(*element);
  return element;
}

void corpus_parser::report_syntax_error() const {
  FILE* out = report();
  std::fprintf(out, "%s%s", "Error_in_syntax:", "\n\n");
  std::size_t start = position_ > kListingBack ? position_ - kListingBack : 0;
  for (; start <= position_; ++start) {
    std::string_view rest = text_.substr(start);
    std::fprintf(out, "%.*s%s", static_cast<int>(rest.size()), rest.data(), "\n\n");
  }
  std::fprintf(out, "%s%s", "\n", "\n\n");
}
