/*
 * Turns the lines of a plot file into a plot_data in one pass, holding a bounded number of rows.
 * read_plot feeds each line to one plot_reader, whose take parses it and updates the column
 * extents, the restarts and the thinned rows. finish comes once, after the last line, because it
 * moves the result out.
 */
#include "view/plot_file.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "view/line_reader.h"

namespace view {
namespace {

constexpr std::size_t kMostFieldBytes = 40;

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The number the whole of text spells, or NaN.
double number_of(std::string_view text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  // Text such as "12x" stops before end and gives NaN, as does a number too large for a double.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return kNaN;
  return value;
}

bool read_row(std::string_view line, plot_row& row) {
  int column = 0;
  std::size_t at = 0;
  while (true) {
    const std::size_t comma = line.find(',', at);
    const std::string_view field = trimmed(
        line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
    // Tested before the arrays are written, so a ninth field, even an empty one after a trailing
    // comma, rejects the line.
    if (column == kPlotColumns) return false;  // too many fields
    row.text[column] = field.size() <= kMostFieldBytes
                           ? std::string(field)
                           : std::string(field.substr(0, kMostFieldBytes)) + "...";
    // Parsed from the whole field, not from the shortened text.
    row.value[column] = number_of(field);
    ++column;
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
  const double x = row.value[kNewPattern];
  return column == kPlotColumns && std::isfinite(x) && std::fabs(x) <= kLargestValue;
}

// Takes one line of the file.
class plot_reader {
 public:
  void take(std::string_view head, std::size_t length) {
    const std::string_view line = trimmed(head);
    if (first_) {
      first_ = false;
      // A first line that is not the header falls through and is read as data.
      data_.header_ok = line == kPlotHeader && head.size() == length;
      if (data_.header_ok) return;
    }
    if (line.empty() && head.size() == length) return;
    plot_row row;
    // A head shorter than length is an incomplete line, so its fields are not parsed.
    if (head.size() < length || !read_row(line, row)) {
      ++data_.skipped;
      return;
    }
    for (int c = 0; c < kPlotColumns; ++c) {
      double& v = row.value[c];
      if (std::isfinite(v) && std::fabs(v) > kLargestValue) {
        v = kNaN;
        ++data_.out_of_range;
      }
      if (!std::isfinite(v)) continue;
      data_.low[c] = data_.any[c] ? std::fmin(data_.low[c], v) : v;
      data_.high[c] = data_.any[c] ? std::fmax(data_.high[c], v) : v;
      data_.any[c] = true;
    }
    const double x = row.value[kNewPattern];
    if (data_.row_count == 0) {
      // With New patterns 1, 2, 5 the third row is a restart: 5 is recorded, run_start becomes 5
      // and before_run takes the values of row 2, which last_ still holds here.
      data_.run_start = x;
    } else if (x != last_.value[kNewPattern] + 1) {
      if (data_.restarts.size() < kMostRestarts) data_.restarts.push_back(x);
      ++data_.restart_count;
      data_.run_start = x;
      data_.before_run = last_.value;
    }
    // The rows kept are those whose index is a multiple of the stride.
    const bool kept = data_.row_count % data_.stride == 0;
    ++data_.row_count;
    // Copied before the row is moved into rows below.
    last_ = row;
    if (!kept) return;
    data_.rows.push_back(std::move(row));
    // Every other row goes when the rows fill up; the stride doubles.
    if (data_.rows.size() >= kMostPlotRows) {
      // At 2000 rows with stride 1, indices 0, 2, ..., 1998 stay and the stride becomes 2, so
      // index 2000 is the next one kept.
      std::size_t to = 0;
      for (std::size_t from = 0; from < data_.rows.size(); from += 2, ++to) {
        if (to != from) data_.rows[to] = std::move(data_.rows[from]);
      }
      data_.rows.resize(to);
      data_.stride *= 2;
    }
  }

  plot_data finish(bool empty) {
    data_.empty = empty;
    // The last row has index row_count - 1; it is added only if the stride left it out, so it
    // never appears twice.
    if (data_.row_count > 0 && (data_.row_count - 1) % data_.stride != 0) {
      data_.rows.push_back(std::move(last_));
    }
    return std::move(data_);
  }

 private:
  plot_data data_;
  plot_row last_;  // the last row read
  bool first_ = true;
};

}  // namespace

plot_data read_plot(const byte_source& plot, std::string_view name) {
  plot_reader reader;
  line_reader lines(plot, std::string(name), "a plot file");
  line l;
  while (lines.next(l)) reader.take(l.head, l.length);
  return reader.finish(plot.size() == 0);
}

plot_data read_plot(std::string_view text) { return read_plot(memory_source(text), "plot"); }

}  // namespace view
