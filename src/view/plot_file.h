// Reading a NOVRIC plot file: the header line "new pattern, G, E, G + E,
// G (naive), E (naive), G + E (naive), G (raw)" and one line of eight
// numbers per New pattern that got a grammar.
#ifndef NOVRIC_VIEW_PLOT_FILE_H_
#define NOVRIC_VIEW_PLOT_FILE_H_

#include <array>
#include <string_view>
#include <vector>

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

struct plot_row {
  std::array<std::string_view, kPlotColumns> text;  // as in the file, trimmed
  std::array<double, kPlotColumns> value;           // NaN when not finite text
};

struct plot_data {
  bool empty = false;      // the file has no bytes at all
  bool header_ok = false;  // the first line is kPlotHeader
  std::vector<plot_row> rows;
  int skipped = 0;  // non-blank lines that are neither the header nor a plot line
};

// Reads the plot file's text. Lines may end in CR LF; blanks around the
// fields are ignored. A line whose first field is not a number is skipped
// (counted in skipped); other fields that are not numbers ("-nan") read as
// NaN and are left out of the chart. The rows refer to text, which must
// outlive them.
plot_data read_plot(std::string_view text);

}  // namespace view

#endif  // NOVRIC_VIEW_PLOT_FILE_H_
