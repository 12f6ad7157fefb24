// Reading a NOVRIC plot file: the header line "new pattern, G, E, G + E,
// G (naive), E (naive), G + E (naive), G (raw)" and one line of eight
// numbers per New pattern that got a grammar. A file of any length is read
// in one pass; at most kMostPlotRows of its lines are kept, evenly spaced.
#ifndef NOVRIC_VIEW_PLOT_FILE_H_
#define NOVRIC_VIEW_PLOT_FILE_H_

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "view/input_file.h"

namespace view {

// The columns of a plot line.
enum plot_column : int {
  kNewPattern,
  kBestG,
  kBestE,
  kBestTotal,
  kNaiveG,
  kNaiveE,
  kNaiveTotal,
  kRawG,
  kPlotColumns,
};

// The header line as the program writes it.
inline constexpr std::string_view kPlotHeader =
    "new pattern, G, E, G + E, G (naive), E (naive), G + E (naive), G (raw)";

// Values beyond this magnitude are not drawn (nor does novric-chart take them).
inline constexpr double kLargestValue = 1e300;

// Lines of numbers kept from a plot file, for the chart and its table.
inline constexpr std::size_t kMostPlotRows = 2000;

// Restarts of the beam of grammars kept from a plot file, for the chart.
inline constexpr std::size_t kMostRestarts = 1000;

struct plot_row {
  std::array<std::string, kPlotColumns> text;  // as in the file, trimmed, cut at 40 bytes
  std::array<double, kPlotColumns> value;      // NaN when not a number within ±kLargestValue
};

struct plot_data {
  bool empty = false;      // the file has no bytes at all
  bool header_ok = false;  // the first line is kPlotHeader
  // Lines of numbers kept: every stride-th of the file, and its last one.
  std::vector<plot_row> rows;
  long long row_count = 0;  // lines of numbers in the file
  long long stride = 1;
  long long skipped = 0;       // non-blank lines that are neither the header nor a plot line
  long long out_of_range = 0;  // values (not New pattern numbers) beyond ±kLargestValue
  // The extent of each column's finite values over all rows, not only
  // those kept; any[c] is false when column c has none.
  std::array<bool, kPlotColumns> any{};
  std::array<double, kPlotColumns> low{};
  std::array<double, kPlotColumns> high{};
  // The beam of grammars started again before every line whose New pattern
  // is not one more than the line's before it (the New patterns between
  // got no grammar): the New patterns of the first kMostRestarts such
  // lines, in order, and how many there are.
  std::vector<double> restarts;
  long long restart_count = 0;
  // The last run of lines without a restart: the New pattern of its first
  // line, and the values of the line before it, whose naive columns are
  // the naive grammar of the New patterns before the run (all zero when
  // the run begins with the file's first line).
  double run_start = 0;
  std::array<double, kPlotColumns> before_run{};
};

// Reads the plot file. Lines may end in CR LF; blanks around the fields are
// ignored. A line whose first field is not a number within ±kLargestValue is
// skipped (counted in skipped); other fields that are not numbers ("-nan")
// read as NaN and are left out of the chart, and so are values beyond
// ±kLargestValue (counted in out_of_range). Throws input_error.
plot_data read_plot(const byte_source& plot, std::string_view name);

// The same for a plot file in memory (tests).
plot_data read_plot(std::string_view text);

}  // namespace view

#endif  // NOVRIC_VIEW_PLOT_FILE_H_
