// Quoting words for a POSIX shell, so that a command line given to an
// engine that runs it through a shell reaches the program word for word.
#ifndef NOVRIC_SWEEP_SHELL_QUOTE_H_
#define NOVRIC_SWEEP_SHELL_QUOTE_H_

#include <string>
#include <string_view>
#include <vector>

namespace sweep {

// The word in single quotes, each ' written as '\''. A word that holds a
// control character (a newline among them) is written as $'...' instead,
// with \n, \t, \\, \' and \xHH escapes, so that the command stays on one
// line; bash, zsh, ksh and dash 0.5.12+ read that form.
std::string shell_quoted(std::string_view word);

// The words quoted and joined by single blanks.
std::string shell_command(const std::vector<std::string>& words);

}  // namespace sweep

#endif  // NOVRIC_SWEEP_SHELL_QUOTE_H_
