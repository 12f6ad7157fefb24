#include "input/parameters.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "base/fatal.h"
#include "base/run_state.h"
#include "input/word_reader.h"

parameter_values params;

void reset_parameters() { params = parameter_values(); }

namespace {

constexpr char kEndMissing[] = "Parameters file ends before END_PARAMETERS";
constexpr std::size_t kMaxFigureIdLength = 19;

// Font sizes, in points, that the heights are adjusted to; ascending.
constexpr double kFontSizes[] = {7.0, 8.0, 9.0, 10.0, 11.0, 12.0, 14.0, 17.28, 20.74, 24.88};

// How a keyword's value word is read and stored.
enum class value_kind {
  comment,
  flag,
  abbreviations,
  format,
  orientation,
  integer,
  real,
  figure_id,
  minimum_font,
  maximum_font,
  last_item
};

struct keyword {
  const char* name;
  value_kind kind;
  int* int_value = nullptr;
  double* real_value = nullptr;
};

// The lookup table; a keyword's index is its position here.
const keyword kKeywords[] = {
    {"/*", value_kind::comment},
    {"PROBABILITIES", value_kind::flag, &params.PROBABILITIES},
    {"SHOW_AL_STRUCTURE", value_kind::flag, &params.SHOW_AL_STRUCTURE},
    {"SHOW_H_STRUCTURE", value_kind::flag, &params.SHOW_H_STRUCTURE},
    {"SHOW_UNSELECTED_ALIGNMENTS", value_kind::flag, &params.SHOW_UNSELECTED_ALIGNMENTS},
    {"VERBOSE", value_kind::flag, &params.VERBOSE},
    {"USE_ABBREVIATIONS", value_kind::abbreviations},
    {"DUMMY", value_kind::flag, &params.SHOW_ALL_PARSING_ALIGNMENTS},
    {"SHOW_ALL_PARSING_ALIGNMENTS", value_kind::flag, &params.SHOW_ALL_PARSING_ALIGNMENTS},
    {"ALIGNMENT_FORMAT", value_kind::format},
    {"HIT_STRUCTURE_ROWS", value_kind::integer, &params.HIT_STRUCTURE_ROWS},
    {"WINDOW_SIZE", value_kind::integer, &params.WINDOW_SIZE},
    {"FAIL_SCORE", value_kind::integer, &params.FAIL_SCORE},
    {"COST_FACTOR", value_kind::real, nullptr, &params.COST_FACTOR},
    {"KEEP_ROWS", value_kind::integer, &params.KEEP_ROWS},
    {"DRIVING_KEEP_ROWS", value_kind::integer, &params.DRIVING_KEEP_ROWS},
    {"FULL_ALIGNMENT_LIMIT", value_kind::integer, &params.FULL_ALIGNMENT_LIMIT},
    {"GRAMMAR_LIMIT", value_kind::integer, &params.GRAMMAR_LIMIT},
    {"EXTRACTION_LIMIT", value_kind::integer, &params.EXTRACTION_LIMIT},
    {"FIGURE_ID", value_kind::figure_id},
    {"MAX_NEW_GAP", value_kind::integer, &params.MAX_NEW_GAP},
    {"MAX_OLD_GAP", value_kind::integer, &params.MAX_OLD_GAP},
    {"MAX_DRIVING_GAP", value_kind::integer, &params.MAX_DRIVING_GAP},
    {"MAX_TARGET_GAP", value_kind::integer, &params.MAX_TARGET_GAP},
    {"MAX_UNSUPPORTED_CYCLES", value_kind::integer, &params.MAX_UNSUPPORTED_CYCLES},
    {"MAX_ALIGNMENTS_IN_ONE_CYCLE", value_kind::integer, &params.MAX_ALIGNMENTS_IN_ONE_CYCLE},
    {"ORIENTATION", value_kind::orientation, &params.ORIENTATION},
    {"WRITE_AL_CHARS_LENGTH", value_kind::integer, &params.WRITE_AL_CHARS_LENGTH},
    {"WRITE_SECTION_CHARS_LENGTH", value_kind::integer, &params.WRITE_SECTION_CHARS_LENGTH},
    {"MINIMUM_FONT_HEIGHT", value_kind::minimum_font, nullptr, &params.MINIMUM_FONT_HEIGHT},
    {"MAXIMUM_FONT_HEIGHT", value_kind::maximum_font, nullptr, &params.MAXIMUM_FONT_HEIGHT},
    {"MAXIMUM_LEARNING_COUNT", value_kind::integer, &params.MAXIMUM_LEARNING_COUNT},
    {"LAST_ITEM", value_kind::last_item},
};

// Writes the offending word and a blank line, then fails with message.
[[noreturn]] void fail_on_word(const std::string& word, const char* message) {
  std::fprintf(report(), "%s\n\n", word.c_str());
  fatal_error(message);
}

// Reads an integer from the front of the next word into value. A word that
// does not start with a number is left to be read again, value unchanged.
void read_integer(word_reader& words, const keyword& kw) {
  std::string word = words.next_required(kEndMissing);
  const char* start = word.c_str();
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(start, &end, 10);
  if (end == start) {
    words.push_back(std::move(word));
    return;
  }
  if (errno == ERANGE || value < INT_MIN || value > INT_MAX) {
    std::fprintf(report(), "%s\n\n", word.c_str());
    fatal_error(std::string("Integer value out of range for ") + kw.name);
  }
  *kw.int_value = static_cast<int>(value);
  if (*end != '\0') words.push_back(end);
}

// The same for a real value.
void read_real(word_reader& words, double* value) {
  std::string word = words.next_required(kEndMissing);
  const char* start = word.c_str();
  char* end = nullptr;
  double read = std::strtod(start, &end);
  if (end == start) {
    words.push_back(std::move(word));
    return;
  }
  *value = read;
  if (*end != '\0') words.push_back(end);
}

// Reads a word that must be one of the choices; returns its index.
int read_choice(word_reader& words, std::initializer_list<std::string_view> choices) {
  std::string word = words.next_required(kEndMissing);
  int index = 0;
  for (std::string_view choice : choices) {
    if (word == choice) return index;
    ++index;
  }
  fail_on_word(word, "Invalid parameter");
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

void read_value(word_reader& words, int index, const table_limits& limits) {
  const keyword& kw = kKeywords[index];
  switch (kw.kind) {
    case value_kind::comment:
      skip_comment(words);
      break;
    case value_kind::flag:
      *kw.int_value = read_choice(words, {"OFF", "ON"});
      break;
    case value_kind::abbreviations: {
      constexpr abbreviation_mode kModes[] = {abbreviation_mode::letters, abbreviation_mode::digits,
                                              abbreviation_mode::off};
      params.USE_ABBREVIATIONS = kModes[read_choice(words, {"LETTERS", "DIGITS", "OFF"})];
      break;
    }
    case value_kind::format:
      params.ALIGNMENT_FORMAT = read_choice(words, {"H", "V"}) == 0 ? 'H' : 'V';
      break;
    case value_kind::orientation:
      *kw.int_value = read_choice(words, {"LANDSCAPE", "PORTRAIT"});
      break;
    case value_kind::integer:
      read_integer(words, kw);
      if (kw.int_value == &params.WINDOW_SIZE && params.WINDOW_SIZE < 1)
        fatal_error("Invalid value for \t\t\t\twindow_size");
      if (kw.int_value == &params.KEEP_ROWS) limits.check(fixed_table::kept_rows, params.KEEP_ROWS);
      break;
    case value_kind::real:
      read_real(words, kw.real_value);
      break;
    case value_kind::figure_id: {
      std::string word = words.next_required(kEndMissing);
      if (word.size() > kMaxFigureIdLength) fatal_error("FIGURE_ID longer than 19 characters");
      params.FIGURE_ID = word;
      break;
    }
    case value_kind::minimum_font:
      read_real(words, kw.real_value);
      adjust_minimum_font_height(*kw.real_value);
      break;
    case value_kind::maximum_font:
      read_real(words, kw.real_value);
      adjust_maximum_font_height(*kw.real_value);
      break;
    case value_kind::last_item:
      std::fprintf(report(), "%d\n\n", index);
      fatal_error("Default reached in read_parameters");
  }
}

int keyword_index(const std::string& word) {
  int index = 0;
  for (const keyword& kw : kKeywords) {
    if (word == kw.name) return index;
    ++index;
  }
  fail_on_word(word, "Parameter not identified");
}

}  // namespace

void read_parameters(FILE* in, const table_limits& limits) {
  word_reader words(in, "Word longer than 99 characters in parameters file");
  std::string word;
  if (!words.next(word) || word != "PARAMETERS")
    fatal_error("Parameters file does not begin with PARAMETERS");
  for (word = words.next_required(kEndMissing); word != "END_PARAMETERS";
       word = words.next_required(kEndMissing))
    read_value(words, keyword_index(word), limits);
  if (!(params.MAXIMUM_FONT_HEIGHT >= params.MINIMUM_FONT_HEIGHT))
    fatal_error("MAXIMUM_FONT_HEIGHT is smaller \tthan MINIMUM_FONT_HEIGHT");
}

void echo_parameters() {
  FILE* out = report();
  auto echo_int = [out](const char* label, int value) {
    std::fprintf(out, "%s%d%s", label, value, "\n\n");
  };
  auto echo_real = [out](const char* label, double value) {
    std::fprintf(out, "%s%1.2f%s", label, value, "\n\n");
  };
  std::fprintf(out, "PARAMETERS:\n\n");
  echo_int("PROBABILITIES = ", params.PROBABILITIES);
  echo_int("SHOW_AL_STRUCTURE = ", params.SHOW_AL_STRUCTURE);
  echo_int("SHOW_H_STRUCTURE = ", params.SHOW_H_STRUCTURE);
  echo_int("SHOW_UNSELECTED_ALIGNMENTS = ", params.SHOW_UNSELECTED_ALIGNMENTS);
  echo_int("VERBOSE = ", params.VERBOSE);
  echo_int("USE_ABBREVIATIONS = ", static_cast<int>(params.USE_ABBREVIATIONS));
  echo_int("SHOW_ALL_PARSING_ALIGNMENTS = ", params.SHOW_ALL_PARSING_ALIGNMENTS);
  std::fprintf(out, "%s%c%s", "ALIGNMENT_FORMAT = ", params.ALIGNMENT_FORMAT, "\n\n");
  echo_int("HIT_STRUCTURE_ROWS = ", params.HIT_STRUCTURE_ROWS);
  echo_int("WINDOW_SIZE = ", params.WINDOW_SIZE);
  echo_int("FAIL_SCORE = ", params.FAIL_SCORE);
  echo_real("COST_FACTOR = ", params.COST_FACTOR);
  echo_int("KEEP_ROWS = ", params.KEEP_ROWS);
  echo_int("DRIVING_KEEP_ROWS = ", params.DRIVING_KEEP_ROWS);
  echo_int("FULL_ALIGNMENT_LIMIT = ", params.FULL_ALIGNMENT_LIMIT);
  echo_int("GRAMMAR_LIMIT = ", params.GRAMMAR_LIMIT);
  echo_int("EXTRACTION_LIMIT = ", params.EXTRACTION_LIMIT);
  std::fprintf(out, "%s%s%s", "FIGURE_ID = ", params.FIGURE_ID.c_str(), "\n\n");
  echo_int("MAX_NEW_GAP = ", params.MAX_NEW_GAP);
  echo_int("MAX_OLD_GAP = ", params.MAX_OLD_GAP);
  echo_int("MAX_DRIVING_GAP = ", params.MAX_DRIVING_GAP);
  echo_int("MAX_TARGET_GAP = ", params.MAX_TARGET_GAP);
  echo_int("MAX_UNSUPPORTED_CYCLES = ", params.MAX_UNSUPPORTED_CYCLES);
  echo_int("MAX_ALIGNMENTS_IN_ONE_CYCLE = ", params.MAX_ALIGNMENTS_IN_ONE_CYCLE);
  echo_int("ORIENTATION = ", params.ORIENTATION);
  echo_int("WRITE_AL_CHARS_LENGTH = ", params.WRITE_AL_CHARS_LENGTH);
  echo_int("WRITE_SECTION_CHARS_LENGTH = ", params.WRITE_SECTION_CHARS_LENGTH);
  echo_real("MINIMUM_FONT_SIZE = ", params.MINIMUM_FONT_HEIGHT);
  echo_real("MAXIMUM_FONT_SIZE = ", params.MAXIMUM_FONT_HEIGHT);
  echo_int("MAXIMUM_LEARNING_COUNT = ", params.MAXIMUM_LEARNING_COUNT);
}
