#include "view/plot_file.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace view {
namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// The number the whole of text spells, or NaN.
double number_of(std::string_view text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  return value;
}

bool read_row(std::string_view line, plot_row& row) {
  int column = 0;
  std::size_t at = 0;
  while (true) {
    const std::size_t comma = line.find(',', at);
    const std::string_view field = trimmed(
        line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
    if (column == kPlotColumns) return false;  // too many fields
    row.text[column] = field;
    row.value[column] = number_of(field);
    ++column;
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
  return column == kPlotColumns && std::isfinite(row.value[kNewPattern]);
}

}  // namespace

plot_data read_plot(std::string_view text) {
  plot_data data;
  data.empty = text.empty();
  std::size_t at = 0;
  bool first = true;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = trimmed(text.substr(at, end - at));
    at = end + 1;
    if (first) {
      first = false;
      data.header_ok = line == kPlotHeader;
      if (data.header_ok) continue;
    }
    if (line.empty()) continue;
    plot_row row;
    if (read_row(line, row)) {
      data.rows.push_back(row);
    } else {
      ++data.skipped;
    }
  }
  return data;
}

}  // namespace view
