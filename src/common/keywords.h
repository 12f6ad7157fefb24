// The keywords of the parameters file, in one table: the kind of value each
// takes, the field of parameter_values that holds it, its label in the
// report's echo, and what a value of 0 does where 0 gives no useful run.
// The parameters reader (input/parameters.cc) reads and echoes by it; the
// sweep tool (sweep/keywords.cc) checks the values it is given by it. A new
// keyword is a row here and a field of parameter_values.
#ifndef NOVRIC_COMMON_KEYWORDS_H_
#define NOVRIC_COMMON_KEYWORDS_H_

#include <cstddef>
#include <iterator>
#include <string_view>

#include "common/parameter_values.h"

// How a keyword's value word is read and stored.
enum class value_kind {
  comment,        // "/*": the words up to "*/" are passed over
  flag,           // OFF or ON
  abbreviations,  // LETTERS, DIGITS or OFF
  format,         // H or V
  orientation,    // LANDSCAPE or PORTRAIT
  integer,        // a whole number that fits in an int
  real,           // a decimal number
  figure_id,      // a word of at most 19 characters
  minimum_font,   // a real, rounded up to the next font size
  maximum_font,   // a real, rounded down to the last font size below it
  last_item       // LAST_ITEM: a keyword that ends the run when read
};

// One keyword of the parameters file.
struct parameter_keyword {
  const char* name;
  value_kind kind;
  // The field that takes the value: int_field for flags, the orientation and
  // integers, real_field for reals and the font heights; the other kinds
  // have fields of their own types, set by kind.
  int parameter_values::*int_field = nullptr;
  double parameter_values::*real_field = nullptr;
  // The echo's label; null for a keyword that is not echoed.
  const char* echo_label = nullptr;
  // Where 0 (or leaving the keyword out) cannot give a useful run: what it
  // does instead, and the value to give; null where 0 is usable.
  const char* zero_problem = nullptr;
};

// The keywords, in the order of the echo. A keyword's index is its position
// here.
inline constexpr parameter_keyword kParameterKeywords[] = {
    {"/*", value_kind::comment},
    {"PROBABILITIES", value_kind::flag, &parameter_values::PROBABILITIES, nullptr,
     "PROBABILITIES = "},
    {"SHOW_AL_STRUCTURE", value_kind::flag, &parameter_values::SHOW_AL_STRUCTURE, nullptr,
     "SHOW_AL_STRUCTURE = "},
    {"SHOW_H_STRUCTURE", value_kind::flag, &parameter_values::SHOW_H_STRUCTURE, nullptr,
     "SHOW_H_STRUCTURE = "},
    {"SHOW_UNSELECTED_ALIGNMENTS", value_kind::flag, &parameter_values::SHOW_UNSELECTED_ALIGNMENTS,
     nullptr, "SHOW_UNSELECTED_ALIGNMENTS = "},
    {"VERBOSE", value_kind::flag, &parameter_values::VERBOSE, nullptr, "VERBOSE = "},
    {"USE_ABBREVIATIONS", value_kind::abbreviations, nullptr, nullptr, "USE_ABBREVIATIONS = "},
    // Another name for SHOW_ALL_PARSING_ALIGNMENTS, echoed under that name.
    {"DUMMY", value_kind::flag, &parameter_values::SHOW_ALL_PARSING_ALIGNMENTS},
    {"SHOW_ALL_PARSING_ALIGNMENTS", value_kind::flag,
     &parameter_values::SHOW_ALL_PARSING_ALIGNMENTS, nullptr, "SHOW_ALL_PARSING_ALIGNMENTS = "},
    {"ALIGNMENT_FORMAT", value_kind::format, nullptr, nullptr, "ALIGNMENT_FORMAT = "},
    {"HIT_STRUCTURE_ROWS", value_kind::integer, &parameter_values::HIT_STRUCTURE_ROWS, nullptr,
     "HIT_STRUCTURE_ROWS = ",
     "below 3 the run ends at the first purge of the hit structure (\"Too few entries in "
     "half_list[]\"); give it a value such as 1000"},
    {"WINDOW_SIZE", value_kind::integer, &parameter_values::WINDOW_SIZE, nullptr, "WINDOW_SIZE = ",
     "every window then takes one symbol and no New pattern gets a full alignment; give it at "
     "least the length of the longest New pattern, such as 100"},
    {"FAIL_SCORE", value_kind::integer, &parameter_values::FAIL_SCORE, nullptr, "FAIL_SCORE = "},
    {"COST_FACTOR", value_kind::real, nullptr, &parameter_values::COST_FACTOR, "COST_FACTOR = ",
     "every DATA symbol then costs 0 bits, so no alignment is formed and nothing is learned; give "
     "it a value well above 1, such as 10"},
    {"KEEP_ROWS", value_kind::integer, &parameter_values::KEEP_ROWS, nullptr, "KEEP_ROWS = ",
     "the run then ends after the first cycle (\"Alignment not found in find_best_score\"); "
     "give it a value from 1 to 200, such as 5"},
    {"DRIVING_KEEP_ROWS", value_kind::integer, &parameter_values::DRIVING_KEEP_ROWS, nullptr,
     "DRIVING_KEEP_ROWS = "},
    {"FULL_ALIGNMENT_LIMIT", value_kind::integer, &parameter_values::FULL_ALIGNMENT_LIMIT, nullptr,
     "FULL_ALIGNMENT_LIMIT = "},
    {"GRAMMAR_LIMIT", value_kind::integer, &parameter_values::GRAMMAR_LIMIT, nullptr,
     "GRAMMAR_LIMIT = ",
     "every grammar is then discarded and no grammar is found; give it a value from 1 to 1000, "
     "such as 20"},
    {"EXTRACTION_LIMIT", value_kind::integer, &parameter_values::EXTRACTION_LIMIT, nullptr,
     "EXTRACTION_LIMIT = "},
    {"FIGURE_ID", value_kind::figure_id, nullptr, nullptr, "FIGURE_ID = "},
    {"MAX_NEW_GAP", value_kind::integer, &parameter_values::MAX_NEW_GAP, nullptr, "MAX_NEW_GAP = "},
    {"MAX_OLD_GAP", value_kind::integer, &parameter_values::MAX_OLD_GAP, nullptr, "MAX_OLD_GAP = "},
    {"MAX_DRIVING_GAP", value_kind::integer, &parameter_values::MAX_DRIVING_GAP, nullptr,
     "MAX_DRIVING_GAP = "},
    {"MAX_TARGET_GAP", value_kind::integer, &parameter_values::MAX_TARGET_GAP, nullptr,
     "MAX_TARGET_GAP = "},
    {"MAX_UNSUPPORTED_CYCLES", value_kind::integer, &parameter_values::MAX_UNSUPPORTED_CYCLES,
     nullptr, "MAX_UNSUPPORTED_CYCLES = "},
    {"MAX_ALIGNMENTS_IN_ONE_CYCLE", value_kind::integer,
     &parameter_values::MAX_ALIGNMENTS_IN_ONE_CYCLE, nullptr, "MAX_ALIGNMENTS_IN_ONE_CYCLE = "},
    {"ORIENTATION", value_kind::orientation, &parameter_values::ORIENTATION, nullptr,
     "ORIENTATION = "},
    {"WRITE_AL_CHARS_LENGTH", value_kind::integer, &parameter_values::WRITE_AL_CHARS_LENGTH,
     nullptr, "WRITE_AL_CHARS_LENGTH = ",
     "every drawing of an alignment is then empty; give it a value such as 1000"},
    {"WRITE_SECTION_CHARS_LENGTH", value_kind::integer,
     &parameter_values::WRITE_SECTION_CHARS_LENGTH, nullptr, "WRITE_SECTION_CHARS_LENGTH = ",
     "the first drawing then ends the run (\"write_section_chars_length is too short\"); give "
     "it a value of at least 16, such as 75"},
    {"MINIMUM_FONT_HEIGHT", value_kind::minimum_font, nullptr,
     &parameter_values::MINIMUM_FONT_HEIGHT, "MINIMUM_FONT_SIZE = "},
    {"MAXIMUM_FONT_HEIGHT", value_kind::maximum_font, nullptr,
     &parameter_values::MAXIMUM_FONT_HEIGHT, "MAXIMUM_FONT_SIZE = "},
    {"MAXIMUM_LEARNING_COUNT", value_kind::integer, &parameter_values::MAXIMUM_LEARNING_COUNT,
     nullptr, "MAXIMUM_LEARNING_COUNT = "},
    {"LAST_ITEM", value_kind::last_item},
};

inline constexpr std::size_t kParameterKeywordCount = std::size(kParameterKeywords);

// The index in kParameterKeywords of the keyword called name, or -1.
constexpr int parameter_keyword_index(std::string_view name) {
  for (std::size_t i = 0; i < kParameterKeywordCount; ++i) {
    if (name == kParameterKeywords[i].name) return static_cast<int>(i);
  }
  return -1;
}

#endif  // NOVRIC_COMMON_KEYWORDS_H_
