/*
 * Looks up parameter keywords in a fixed table and checks a proposed value against the kind the
 * table gives. An entry returned by find_keyword is what value_problem needs to choose its check.
 * Both only read constant data and report through their return values.
 */
#include "sweep/keywords.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace sweep {
namespace {

// Every keyword the program reads a value for, in the order of its table.
constexpr keyword_info kKeywords[] = {
    {"PROBABILITIES", value_kind::flag},
    {"SHOW_AL_STRUCTURE", value_kind::flag},
    {"SHOW_H_STRUCTURE", value_kind::flag},
    {"SHOW_UNSELECTED_ALIGNMENTS", value_kind::flag},
    {"VERBOSE", value_kind::flag},
    {"USE_ABBREVIATIONS", value_kind::abbreviations},
    {"DUMMY", value_kind::flag},
    {"SHOW_ALL_PARSING_ALIGNMENTS", value_kind::flag},
    {"ALIGNMENT_FORMAT", value_kind::format},
    {"HIT_STRUCTURE_ROWS", value_kind::integer},
    {"WINDOW_SIZE", value_kind::integer},
    {"FAIL_SCORE", value_kind::integer},
    {"COST_FACTOR", value_kind::real},
    {"KEEP_ROWS", value_kind::integer},
    {"DRIVING_KEEP_ROWS", value_kind::integer},
    {"FULL_ALIGNMENT_LIMIT", value_kind::integer},
    {"GRAMMAR_LIMIT", value_kind::integer},
    {"EXTRACTION_LIMIT", value_kind::integer},
    {"FIGURE_ID", value_kind::figure_id},
    {"MAX_NEW_GAP", value_kind::integer},
    {"MAX_OLD_GAP", value_kind::integer},
    {"MAX_DRIVING_GAP", value_kind::integer},
    {"MAX_TARGET_GAP", value_kind::integer},
    {"MAX_UNSUPPORTED_CYCLES", value_kind::integer},
    {"MAX_ALIGNMENTS_IN_ONE_CYCLE", value_kind::integer},
    {"ORIENTATION", value_kind::orientation},
    {"WRITE_AL_CHARS_LENGTH", value_kind::integer},
    {"WRITE_SECTION_CHARS_LENGTH", value_kind::integer},
    {"MINIMUM_FONT_HEIGHT", value_kind::real},
    {"MAXIMUM_FONT_HEIGHT", value_kind::real},
    {"MAXIMUM_LEARNING_COUNT", value_kind::integer},
};

// Both limits count bytes, and the messages in value_problem repeat them as plain text, so a
// change here needs the same change there.
constexpr std::size_t kMaxFigureId = 19;
constexpr std::size_t kMaxWord = 99;

// The match is exact and case matters: "on" is not accepted where ON is expected.
bool one_of(std::string_view value, std::initializer_list<std::string_view> choices) {
  for (std::string_view c : choices) {
    if (value == c) return true;
  }
  return false;
}

}  // namespace

// The pointer refers to the static table, so it stays valid for the whole run and the caller must
// not free it.
const keyword_info* find_keyword(std::string_view name) {
  for (const keyword_info& kw : kKeywords) {
    if (kw.name == name) return &kw;
  }
  return nullptr;
}

std::string value_problem(const keyword_info& kw, std::string_view value) {
  if (value.empty()) return "an empty value";
  // These checks hold for every kind and run before the switch. The unsigned type matters: as
  // negative chars, the bytes of a UTF-8 word would fall below the blank and be refused.
  for (unsigned char c : value) {
    if (c <= ' ' || c == 0x7f)
      return "a value must be one word, without blanks or control characters";
  }
  if (value.size() > kMaxWord) return "a word longer than 99 characters";
  // strtol and strtod need a closing null, which a string_view does not promise, so they work on
  // this copy.
  const std::string word(value);
  switch (kw.kind) {
    case value_kind::flag:
      return one_of(value, {"OFF", "ON"}) ? "" : "expected OFF or ON";
    case value_kind::abbreviations:
      return one_of(value, {"LETTERS", "DIGITS", "OFF"}) ? "" : "expected LETTERS, DIGITS or OFF";
    case value_kind::format:
      return one_of(value, {"H", "V"}) ? "" : "expected H or V";
    case value_kind::orientation:
      return one_of(value, {"LANDSCAPE", "PORTRAIT"}) ? "" : "expected LANDSCAPE or PORTRAIT";
    case value_kind::integer: {
      char* end = nullptr;
      // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
      // refuse a good number. The INT limits are tested as well because long may be wider than
      // int: 3000000000 can fit in a long and is still out of range.
      errno = 0;
      const long n = std::strtol(word.c_str(), &end, 10);
      if (end == word.c_str() || *end != '\0') return "expected a whole number";
      if (errno == ERANGE || n < INT_MIN || n > INT_MAX) return "a whole number out of range";
      return "";
    }
    case value_kind::real: {
      char* end = nullptr;
      const double x = std::strtod(word.c_str(), &end);
      // An overflowing value such as 1e999 becomes infinity, so the finite test refuses it along
      // with "inf" and "nan".
      if (end == word.c_str() || *end != '\0' || !std::isfinite(x)) return "expected a number";
      return "";
    }
    case value_kind::figure_id:
      return value.size() <= kMaxFigureId ? "" : "FIGURE_ID is at most 19 characters";
  }
  return "";
}

}  // namespace sweep
