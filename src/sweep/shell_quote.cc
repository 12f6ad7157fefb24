/*
 * Builds shell command lines by wrapping each word in single quotes, and tells whether a word
 * would stay on one line.
 */
#include "sweep/shell_quote.h"

namespace sweep {

std::string shell_quoted(std::string_view word) {
  std::string out = "'";
  for (char c : word) {
    if (c == '\'') {
      // Closes the quotes, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  out += '\'';
  return out;
}

bool is_one_line(std::string_view word) {
  for (unsigned char c : word) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

std::string shell_command(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) {
    if (!out.empty()) out += ' ';
    out += shell_quoted(w);
  }
  return out;
}

}  // namespace sweep
