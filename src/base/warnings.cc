/*
 * Formats each warning once, so that standard error and the list in g_run get the same text.
 */
#include "base/warnings.h"

#include <cstdarg>
#include <cstdio>

#include "base/run_state.h"

namespace {

std::string vformatted(const char* format, va_list args) {
  // The measuring call uses up its argument list, so it works on a copy and leaves args for the
  // real formatting.
  va_list copy;
  va_copy(copy, args);
  const int size = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (size <= 0) return std::string();
  // One extra character for the terminating NUL, cut off again below.
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  text.resize(static_cast<std::size_t>(size));
  return text;
}

}  // namespace

void warn(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = vformatted(format, args);
  va_end(args);
  std::fputs(text.c_str(), stderr);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  g_run.warnings.push_back(std::move(text));
}

void warn_line(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  g_run.warnings.push_back(line);
}
