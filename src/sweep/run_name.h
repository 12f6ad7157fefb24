// Short, readable folder names for the runs of a sweep, such as
// "demo.COST_FACTOR=10.KEEP_ROWS=3".
#ifndef NOVRIC_SWEEP_RUN_NAME_H_
#define NOVRIC_SWEEP_RUN_NAME_H_

#include <set>
#include <string>
#include <string_view>

#include "sweep/params_edit.h"

namespace sweep {

// The corpus file's name without its folder and last extension, each byte
// that is not a letter, digit, '-', '_', '+' or '=' written as '_'
// ("corpus" when nothing is left).
std::string corpus_stem(std::string_view corpus_path);

// stem, then ".KEYWORD=value" for each setting, the values written as in
// corpus_stem(). A name already in taken gets "~2", "~3", ... appended;
// the name returned is added to taken.
std::string run_name(std::string_view stem, const std::vector<setting>& settings,
                     std::set<std::string>& taken);

}  // namespace sweep

#endif  // NOVRIC_SWEEP_RUN_NAME_H_
