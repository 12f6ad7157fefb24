#include "sweep/shell_quote.h"

#include <cstdio>

namespace sweep {

std::string shell_quoted(std::string_view word) {
  bool control = false;
  for (unsigned char c : word) control = control || c < 0x20 || c == 0x7f;
  std::string out;
  if (!control) {
    out += '\'';
    for (char c : word) {
      if (c == '\'') {
        out += "'\\''";
      } else {
        out += c;
      }
    }
    out += '\'';
    return out;
  }
  out += "$'";
  for (unsigned char c : word) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\\' || c == '\'') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '\'';
  return out;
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
