#include "input/parameters.h"

#include <strings.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "base/fatal.h"
#include "base/run_state.h"
#include "base/warnings.h"
#include "common/keywords.h"
#include "common/report_headings.h"
#include "input/word_reader.h"

namespace {

constexpr char kEndMissing[] = "Parameters file ends before END_PARAMETERS";
constexpr std::size_t kMaxFigureIdLength = 19;

// Font sizes, in points, that the heights are adjusted to; ascending.
constexpr double kFontSizes[] = {7.0, 8.0, 9.0, 10.0, 11.0, 12.0, 14.0, 17.28, 20.74, 24.88};

// When a keyword's bound is checked: as soon as its value is read, or once
// the corpus and its key are read (check_run_bounds).
enum class check_point { none, on_read, before_run };

using P = parameter_values;

// A bound on an integer field: the values from minimum to maximum pass;
// another fails the run with message. A value bounded by a fixed table is
// checked against that table under the run's limits instead.
struct value_bound {
  int P::*field;
  check_point when = check_point::none;
  int minimum = INT_MIN;
  int maximum = INT_MAX;
  const char* message = nullptr;
  std::optional<fixed_table> table;
};

// The bounded fields, each with its bound.
const value_bound kBounds[] = {
    {&P::WINDOW_SIZE,
     check_point::on_read,
     1,
     INT_MAX,
     "Invalid value for \t\t\t\twindow_size",
     {}},
    {&P::KEEP_ROWS, check_point::on_read, INT_MIN, INT_MAX, nullptr, fixed_table::kept_rows},
    // Each grammar of the beam is extended by every full alignment of the
    // next New pattern, so a beam without a bound can double with each one.
    {&P::GRAMMAR_LIMIT,
     check_point::before_run,
     INT_MIN,
     1000,
     "GRAMMAR_LIMIT is too large for the beam of grammars (at most 1000)",
     {}},
    // The drawing store holds lines far beyond what any alignment of
    // MAX_ALIGNMENT_LENGTH columns of the longest names needs.
    {&P::WRITE_AL_CHARS_LENGTH,
     check_point::before_run,
     INT_MIN,
     100000,
     "WRITE_AL_CHARS_LENGTH is too large for the drawing store",
     {}},
};

using keyword = parameter_keyword;

// The bound of kw's field, or null when it has none.
const value_bound* bound_of(const keyword& kw) {
  if (kw.int_field == nullptr) return nullptr;
  for (const value_bound& b : kBounds) {
    if (b.field == kw.int_field) return &b;
  }
  return nullptr;
}

// When kw's bound is checked.
check_point check_point_of(const keyword& kw) {
  const value_bound* b = bound_of(kw);
  return b == nullptr ? check_point::none : b->when;
}

// Fails the run when kw's value in values is out of its bound.
void check_bound(const keyword& kw, const parameter_values& values, const table_limits& limits) {
  const value_bound* bound = bound_of(kw);
  if (bound == nullptr) return;
  const value_bound& b = *bound;
  const int value = values.*b.field;
  if (b.table) {
    limits.check(*b.table, value);
  } else if (value < b.minimum || value > b.maximum) {
    fatal_error(b.message);
  }
}

// The words of the parameters file as they are read, and what the reading
// has left open: a keyword that wants a number whose value word held none
// (that word is read next, as a keyword).
struct reading {
  word_reader& words;
  const keyword* number_wanted_by = nullptr;
};

// Writes the offending word and a blank line, then fails with message and
// the explanation of it for the user.
[[noreturn]] void fail_on_word(const std::string& word, const char* message,
                               const std::string& explanation) {
  std::fprintf(report(), "%s\n\n", word.c_str());
  fatal_error(message, explanation);
}

// "on line N of the parameters file", for the explanations.
std::string on_line(const reading& r) {
  return "on line " + std::to_string(r.words.line()) + " of the parameters file";
}

// Reads an integer from the front of the next word into kw's field of
// values. A word that does not start with a number is left to be read
// again, the value unchanged.
void read_integer(reading& r, const keyword& kw, parameter_values& values) {
  std::string word = r.words.next_required(kEndMissing);
  const char* start = word.c_str();
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(start, &end, 10);
  if (end == start) {
    r.number_wanted_by = &kw;
    r.words.push_back(std::move(word));
    return;
  }
  if (errno == ERANGE || value < INT_MIN || value > INT_MAX) {
    std::fprintf(report(), "%s\n\n", word.c_str());
    fatal_error(std::string("Integer value out of range for ") + kw.name,
                "the value " + word + " of " + kw.name + " " + on_line(r) +
                    " does not fit: give a whole number from -2147483648 to 2147483647");
  }
  values.*kw.int_field = static_cast<int>(value);
  if (*end != '\0') r.words.push_back(end);
}

// The same for kw's real value.
void read_real(reading& r, const keyword& kw, double& value) {
  std::string word = r.words.next_required(kEndMissing);
  const char* start = word.c_str();
  char* end = nullptr;
  double read = std::strtod(start, &end);
  if (end == start) {
    r.number_wanted_by = &kw;
    r.words.push_back(std::move(word));
    return;
  }
  value = read;
  if (*end != '\0') r.words.push_back(end);
}

// Reads kw's value word, which must be one of the choices; returns its
// index.
int read_choice(reading& r, const keyword& kw, std::initializer_list<std::string_view> choices) {
  std::string word = r.words.next_required(kEndMissing);
  int index = 0;
  std::string listed;
  for (std::string_view choice : choices) {
    if (word == choice) return index;
    if (index > 0) listed += index + 1 == static_cast<int>(choices.size()) ? " or " : ", ";
    listed += choice;
    ++index;
  }
  fail_on_word(word, "Invalid parameter",
               std::string(kw.name) + " takes " + listed + " (in capitals), not '" + word + "' " +
                   on_line(r));
}

// Sets height to size, reporting whether that changed it; name is the
// keyword.
void report_font_height(const char* name, double& height, double size) {
  FILE* out = report();
  if (size == height) {
    std::fprintf(out, "%s%s%1.2f%s", name, " is ", height, " pt\n\n");
    return;
  }
  std::fprintf(out, "%s%s%1.2f%s", name, " changed from ", height, " pt to ");
  height = size;
  std::fprintf(out, "%1.2f%s", height, " pt\n\n");
}

// Rounds the minimum height up to the first available font size.
void adjust_minimum_font_height(double& height) {
  for (double size : kFontSizes) {
    if (size >= height) return report_font_height("MINIMUM_FONT_HEIGHT", height, size);
  }
  fatal_error(
      "MINIMUM_FONT_HEIGHT is \t\t\t\t\t\t\t\t\t\t\t\t\tlarger than the largest "
      "\t\t\t\t\t\t\t\t\t\t\t\t\tavailable font size");
}

// Rounds the maximum height down to the last available font size.
void adjust_maximum_font_height(double& height) {
  for (int i = static_cast<int>(std::size(kFontSizes)) - 1; i >= 0; --i) {
    if (kFontSizes[i] <= height)
      return report_font_height("MAXIMUM_FONT_HEIGHT", height, kFontSizes[i]);
  }
  fatal_error(
      "MAXIMUM_FONT_HEIGHT is \t\t\t\t\t\t\t\t\t\t\t\t\t\t\t   smaller than the smallest "
      "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t   available font size");
}

void skip_comment(word_reader& words) {
  std::string word;
  do {
    if (!words.next(word)) fatal_error("Parameters file ends inside a comment");
  } while (word != "*/");
}

// Reads the value of the keyword at index into values, then checks the
// bounds that are checked on reading.
void read_value(reading& r, int index, parameter_values& values, const table_limits& limits) {
  const keyword& kw = kParameterKeywords[index];
  switch (kw.kind) {
    case value_kind::comment:
      skip_comment(r.words);
      break;
    case value_kind::flag:
      values.*kw.int_field = read_choice(r, kw, {"OFF", "ON"});
      break;
    case value_kind::abbreviations: {
      constexpr abbreviation_mode kModes[] = {abbreviation_mode::letters, abbreviation_mode::digits,
                                              abbreviation_mode::off};
      values.USE_ABBREVIATIONS = kModes[read_choice(r, kw, {"LETTERS", "DIGITS", "OFF"})];
      break;
    }
    case value_kind::format:
      values.ALIGNMENT_FORMAT = read_choice(r, kw, {"H", "V"}) == 0 ? 'H' : 'V';
      break;
    case value_kind::orientation:
      values.*kw.int_field = read_choice(r, kw, {"LANDSCAPE", "PORTRAIT"});
      break;
    case value_kind::integer:
      read_integer(r, kw, values);
      break;
    case value_kind::real:
      read_real(r, kw, values.*kw.real_field);
      break;
    case value_kind::figure_id: {
      std::string word = r.words.next_required(kEndMissing);
      if (word.size() > kMaxFigureIdLength) fatal_error("FIGURE_ID longer than 19 characters");
      values.FIGURE_ID = word;
      break;
    }
    case value_kind::minimum_font:
      read_real(r, kw, values.*kw.real_field);
      adjust_minimum_font_height(values.*kw.real_field);
      break;
    case value_kind::maximum_font:
      read_real(r, kw, values.*kw.real_field);
      adjust_maximum_font_height(values.*kw.real_field);
      break;
    case value_kind::last_item:
      std::fprintf(report(), "%d\n\n", index);
      fatal_error("Default reached in read_parameters");
  }
  if (check_point_of(kw) == check_point::on_read) check_bound(kw, values, limits);
}

// How often each keyword of kParameterKeywords was given, and the line of its last
// entry.
struct keyword_uses {
  int times[kParameterKeywordCount] = {};
  long last_line[kParameterKeywordCount] = {};
};

// True when kw's value in values is 0 (or, for a real, 0.0).
bool is_zero(const keyword& kw, const parameter_values& values) {
  if (kw.int_field != nullptr) return values.*kw.int_field == 0;
  if (kw.real_field != nullptr) return values.*kw.real_field == 0.0;
  return false;
}

// Warns on standard error, before the run, of each keyword given more than
// once (DUMMY and SHOW_ALL_PARSING_ALIGNMENTS are two keywords), and of each
// keyword left out or 0 where 0 cannot give a useful run. The run itself is
// not changed.
void warn_of_values(const keyword_uses& uses, const parameter_values& values) {
  for (int i = 0; i < static_cast<int>(kParameterKeywordCount); ++i) {
    const keyword& kw = kParameterKeywords[i];
    if (uses.times[i] > 1 && kw.kind != value_kind::comment)
      warn(
          "novric: warning: parameters file: %s is given %d times; the last one, on "
          "line %ld, counts\n",
          kw.name, uses.times[i], uses.last_line[i]);
    if (kw.zero_problem == nullptr || !is_zero(kw, values)) continue;
    if (uses.times[i] == 0)
      warn("novric: warning: parameters file: %s is left out, so it is 0: %s\n", kw.name,
           kw.zero_problem);
    else
      warn("novric: warning: parameters file, line %ld: %s is 0: %s\n", uses.last_line[i], kw.name,
           kw.zero_problem);
  }
}

// The index of the keyword word in kParameterKeywords; a word that is none fails
// the run, with an explanation that names it, its line and wanted_by, the
// keyword whose number the word stands in place of (null when none).
int keyword_index(const reading& r, const std::string& word, const keyword* wanted_by) {
  const int index = parameter_keyword_index(word);
  if (index >= 0) return index;
  if (wanted_by != nullptr)
    fail_on_word(word, "Parameter not identified",
                 "'" + word + "' " + on_line(r) + " stands where " + wanted_by->name +
                     " wants a number: give " + wanted_by->name +
                     " a number (examples/template.params has one for every keyword)");
  if (word.rfind("/*", 0) == 0 || word.find("*/") != std::string::npos)
    fail_on_word(word, "Parameter not identified",
                 "'" + word + "' " + on_line(r) +
                     " is not a keyword: a comment is written /* ... */ with each marker a word "
                     "of its own, after a blank");
  fail_on_word(word, "Parameter not identified",
               "'" + word + "' " + on_line(r) +
                   " is not a keyword: check its spelling and case (the keywords are in "
                   "capitals, as in examples/template.params)");
}

// Writes kw's line of the echo.
void echo_value(FILE* out, const keyword& kw, const parameter_values& values) {
  const char* label = kw.echo_label;
  switch (kw.kind) {
    case value_kind::abbreviations:
      std::fprintf(out, "%s%d%s", label, static_cast<int>(values.USE_ABBREVIATIONS), "\n\n");
      break;
    case value_kind::format:
      std::fprintf(out, "%s%c%s", label, values.ALIGNMENT_FORMAT, "\n\n");
      break;
    case value_kind::figure_id:
      std::fprintf(out, "%s%s%s", label, values.FIGURE_ID.c_str(), "\n\n");
      break;
    case value_kind::real:
    case value_kind::minimum_font:
    case value_kind::maximum_font:
      std::fprintf(out, "%s%1.2f%s", label, values.*kw.real_field, "\n\n");
      break;
    default:
      std::fprintf(out, "%s%d%s", label, values.*kw.int_field, "\n\n");
  }
}

}  // namespace

parameter_values read_parameters(FILE* in, const table_limits& limits) {
  parameter_values values;
  word_reader words(in, "Word longer than 99 characters in parameters file");
  std::string word;
  if (!words.next(word))
    fatal_error("Parameters file does not begin with PARAMETERS",
                "the parameters file (the second name on the command line) is empty: start it "
                "from a copy of examples/template.params");
  if (word != "PARAMETERS" && strcasecmp(word.c_str(), "PARAMETERS") == 0)
    fatal_error("Parameters file does not begin with PARAMETERS",
                "the parameters file begins with '" + word +
                    "': the first word must be PARAMETERS, in capitals");
  if (word != "PARAMETERS")
    fatal_error("Parameters file does not begin with PARAMETERS",
                "the parameters file (the second name on the command line) begins with '" + word +
                    "', not PARAMETERS: give the corpus file first and the parameters file "
                    "second, and start a parameters file from a copy of "
                    "examples/template.params");
  keyword_uses uses;
  reading r{words};
  for (word = words.next_required(kEndMissing); word != "END_PARAMETERS";
       word = words.next_required(kEndMissing)) {
    const keyword* wanted_by = std::exchange(r.number_wanted_by, nullptr);
    const int index = keyword_index(r, word, wanted_by);
    if (wanted_by != nullptr) {
      // The keyword's entry set nothing: it does not count as given.
      --uses.times[wanted_by - kParameterKeywords];
      warn(
          "novric: warning: parameters file, line %ld: %s has no number after it ('%s' "
          "is read as the next keyword), so it keeps its earlier value\n",
          uses.last_line[wanted_by - kParameterKeywords], wanted_by->name, word.c_str());
    }
    ++uses.times[index];
    uses.last_line[index] = words.line();
    read_value(r, index, values, limits);
  }
  if (const keyword* wanted_by = r.number_wanted_by) {
    --uses.times[wanted_by - kParameterKeywords];
    warn(
        "novric: warning: parameters file, line %ld: %s has no number after it (the "
        "file ends with it), so it keeps its earlier value\n",
        uses.last_line[wanted_by - kParameterKeywords], wanted_by->name);
  }
  if (!(values.MAXIMUM_FONT_HEIGHT >= values.MINIMUM_FONT_HEIGHT))
    fatal_error("MAXIMUM_FONT_HEIGHT is smaller \tthan MINIMUM_FONT_HEIGHT");
  warn_of_values(uses, values);
  return values;
}

void check_run_bounds(const parameter_values& values) {
  // From the table's end: the drawing store's bound is checked before the
  // beam's, as the run has always checked them.
  for (std::size_t i = kParameterKeywordCount; i-- > 0;) {
    const keyword& kw = kParameterKeywords[i];
    if (check_point_of(kw) == check_point::before_run) check_bound(kw, values, table_limits());
  }
}

void echo_parameters(const parameter_values& values) {
  FILE* out = report();
  std::fprintf(out, "%s\n\n", heading::kParameters);
  for (const keyword& kw : kParameterKeywords) {
    if (kw.echo_label != nullptr) echo_value(out, kw, values);
  }
}
