// A parameters file with some keywords' values replaced: the base file's
// text is kept byte for byte but for the value words that change.
#ifndef NOVRIC_SWEEP_PARAMS_EDIT_H_
#define NOVRIC_SWEEP_PARAMS_EDIT_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sweep {

using setting = std::pair<std::string, std::string>;  // keyword, value

// Checks that base reads as a parameters file: it begins with the word
// PARAMETERS and has END_PARAMETERS outside comments. Empty when it does,
// else what is wrong.
std::string base_problem(std::string_view base);

// The text of base with each keyword's value replaced by the setting's.
// The value is the word after the keyword (comments /* ... */ between
// entries are skipped). A keyword the file gives several times keeps its
// last entry, which takes the value; the earlier ones are removed, with
// their line when nothing else stands on it. A keyword the file lacks is
// added as "KEYWORD VALUE" on a line of its own before END_PARAMETERS.
// base must pass base_problem().
std::string with_settings(std::string_view base, const std::vector<setting>& settings);

}  // namespace sweep

#endif  // NOVRIC_SWEEP_PARAMS_EDIT_H_
