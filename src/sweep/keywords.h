// The values a sweep gives the keywords of a parameters file, checked by
// the kind of value each keyword takes (common/keywords.h) before any run
// starts.
#ifndef NOVRIC_SWEEP_KEYWORDS_H_
#define NOVRIC_SWEEP_KEYWORDS_H_

#include <string>
#include <string_view>

#include "common/keywords.h"

namespace sweep {

// The keyword called name, or null when the parameters file has none that
// takes a value (a comment's "/*" and LAST_ITEM take none).
const parameter_keyword* find_keyword(std::string_view name);

// Empty when value is a valid value for kw; otherwise what is wrong with
// it, as a phrase that names neither the keyword nor the value.
std::string value_problem(const parameter_keyword& kw, std::string_view value);

}  // namespace sweep

#endif  // NOVRIC_SWEEP_KEYWORDS_H_
