// Small readers of report text: paragraphs (runs of lines between blank
// lines), lines wrapped by the report's 75-column writer, and "label =
// value" fields.
#ifndef NOVRIC_VIEW_TEXT_SCAN_H_
#define NOVRIC_VIEW_TEXT_SCAN_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace view {

// The next paragraph of text from position at, without its line ends, and
// moves at past it; an empty view when no paragraph is left.
std::string_view next_paragraph(std::string_view text, std::size_t& at);

// The paragraph as one line: the report breaks long pattern lines before a
// piece of text, so dropping the line ends gives the line back.
std::string unwrapped(std::string_view paragraph);

// True when text begins with prefix.
inline bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The text between label and the next occurrence of stop after it, both
// searched from at on; at moves past stop. Empty, with at unchanged, when
// either is missing.
std::string_view field_between(std::string_view text, std::string_view label, std::string_view stop,
                               std::size_t& at);

}  // namespace view

#endif  // NOVRIC_VIEW_TEXT_SCAN_H_
