/*
 * Cuts views out of report text, moving a position the caller hands from call to call; the text
 * must outlive the views.
 */
#include "view/text_scan.h"

namespace view {

std::string_view next_paragraph(std::string_view text, std::size_t& at) {
  while (at < text.size() && text[at] == '\n') ++at;
  if (at >= text.size()) return {};
  const std::size_t begin = at;
  std::size_t blank = text.find("\n\n", begin);
  if (blank == std::string_view::npos) blank = text.size();
  std::size_t end = blank;
  // Only a paragraph that runs to the end of text can still carry a line end here.
  if (end == text.size() && end > begin && text[end - 1] == '\n') --end;
  // Left on the blank line, which the next call skips.
  at = blank;
  return text.substr(begin, end - begin);
}

std::string unwrapped(std::string_view paragraph) {
  std::string line;
  line.reserve(paragraph.size());
  for (char c : paragraph) {
    if (c != '\n') line += c;
  }
  return line;
}

std::string_view field_between(std::string_view text, std::string_view label, std::string_view stop,
                               std::size_t& at) {
  const std::size_t start = text.find(label, at);
  if (start == std::string_view::npos) return {};
  const std::size_t value = start + label.size();
  const std::size_t finish = text.find(stop, value);
  if (finish == std::string_view::npos) return {};
  // Moved only after both searches succeed.
  at = finish + stop.size();
  return text.substr(value, finish - value);
}

}  // namespace view
