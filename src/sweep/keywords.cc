/*
 * Looks up a keyword by name in a shared table, then checks a value's text against the kind found
 * there. The tests common to all kinds come first, so the switch sees only a non-empty word of at
 * most 99 bytes. Numbers are parsed just to test them, and the result is dropped.
 */
#include "sweep/keywords.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace sweep {
namespace {

constexpr std::size_t kMaxFigureId = 19;
constexpr std::size_t kMaxWord = 99;

// The match is exact, case included: "on" is not "ON".
bool one_of(std::string_view value, std::initializer_list<std::string_view> choices) {
  for (std::string_view c : choices) {
    if (value == c) return true;
  }
  return false;
}

}  // namespace

const parameter_keyword* find_keyword(std::string_view name) {
  const int index = parameter_keyword_index(name);
  if (index < 0) return nullptr;
  const parameter_keyword& kw = kParameterKeywords[index];
  if (kw.kind == value_kind::comment || kw.kind == value_kind::last_item) return nullptr;
  return &kw;
}

std::string value_problem(const parameter_keyword& kw, std::string_view value) {
  if (value.empty()) return "an empty value";
  // Unsigned, so that bytes from 0x80 up (UTF-8 letters) do not compare as negative and fail as
  // control characters.
  for (unsigned char c : value) {
    if (c <= ' ' || c == 0x7f)
      return "a value must be one word, without blanks or control characters";
  }
  if (value.size() > kMaxWord) return "a word longer than 99 characters";
  // strtol and strtod need a terminating null, which a string_view does not promise.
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
      // strtol never clears errno, so an old ERANGE would refuse a good number.
      errno = 0;
      const long n = std::strtol(word.c_str(), &end, 10);
      if (end == word.c_str() || *end != '\0') return "expected a whole number";
      // Where long has 64 bits, 3000000000 parses without ERANGE and only the INT_MAX test stops
      // it.
      if (errno == ERANGE || n < INT_MIN || n > INT_MAX) return "a whole number out of range";
      return "";
    }
    case value_kind::real:
    case value_kind::minimum_font:
    case value_kind::maximum_font: {
      char* end = nullptr;
      const double x = std::strtod(word.c_str(), &end);
      // strtod also accepts "inf" and "nan", and turns 1e999 into infinity; isfinite refuses all
      // three.
      if (end == word.c_str() || *end != '\0' || !std::isfinite(x)) return "expected a number";
      return "";
    }
    case value_kind::figure_id:
      return value.size() <= kMaxFigureId ? "" : "FIGURE_ID is at most 19 characters";
    case value_kind::comment:
    case value_kind::last_item:
      break;  // find_keyword gives neither
  }
  return "";
}

}  // namespace sweep
