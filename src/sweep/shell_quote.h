// Quoting words for a POSIX shell, so that a command line given to an
// engine that runs it through a shell reaches the program word for word.
#ifndef NOVRIC_SWEEP_SHELL_QUOTE_H_
#define NOVRIC_SWEEP_SHELL_QUOTE_H_

#include <string>
#include <string_view>
#include <vector>

namespace sweep {

// The word in single quotes, each ' written as '\'', which every POSIX
// shell reads back as the word.
std::string shell_quoted(std::string_view word);

// True when the word holds no control character (a newline, a tab, ...),
// so that its quoted form keeps a command on one printable line.
bool is_one_line(std::string_view word);

// The words quoted and joined by single blanks.
std::string shell_command(const std::vector<std::string>& words);

}  // namespace sweep

#endif  // NOVRIC_SWEEP_SHELL_QUOTE_H_
