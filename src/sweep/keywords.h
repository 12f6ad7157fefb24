// The keywords of a parameters file and the kind of value each takes, so
// that a sweep's values are checked before any run starts.
#ifndef NOVRIC_SWEEP_KEYWORDS_H_
#define NOVRIC_SWEEP_KEYWORDS_H_

#include <string>
#include <string_view>

namespace sweep {

enum class value_kind {
  flag,           // OFF or ON
  abbreviations,  // LETTERS, DIGITS or OFF
  format,         // H or V
  orientation,    // LANDSCAPE or PORTRAIT
  integer,        // a whole number that fits in an int
  real,           // a finite decimal number
  figure_id,      // a word of at most 19 characters
};

struct keyword_info {
  std::string_view name;
  value_kind kind;
};

// The keyword called name, or null when the parameters file has none.
const keyword_info* find_keyword(std::string_view name);

// Empty when value is a valid value for kw; otherwise what is wrong with
// it, as a phrase that names neither the keyword nor the value.
std::string value_problem(const keyword_info& kw, std::string_view value);

}  // namespace sweep

#endif  // NOVRIC_SWEEP_KEYWORDS_H_
