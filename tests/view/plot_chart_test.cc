/*
 * Feeds plot text built in memory to read_plot, hands the resulting plot_data to append_plot_chart
 * and judges the chart by searching the SVG text for tags, attributes and labels. The SVG is not
 * parsed, so these checks depend on the exact spelling of the markup, and a change of it has to be
 * carried over here. append_plot_chart adds to the string it is given, so each chart gets a fresh
 * one. nice_step is called directly with plain numbers.
 */
#include "view/plot_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "view/plot_file.h"

namespace view {
namespace {

// Moves on by one character after a hit, not by the length of the piece, so overlapping hits would
// count too. The tags counted here have their bracket only at the start and cannot overlap
// themselves.
std::size_t count_of(const std::string& text, const std::string& piece) {
  std::size_t n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
    ++n;
  }
  return n;
}

// Ends with a line break so that the tests can put rows straight behind it; without it the first
// row would run into the header.
const std::string kHeader = std::string(kPlotHeader) + "\n";

TEST(PlotChart, HeaderOnlyGivesANoteInsteadOfAChart) {
  const plot_data data = read_plot(kHeader);
  EXPECT_TRUE(data.header_ok);
  EXPECT_TRUE(data.rows.empty());
  std::string out;
  append_plot_chart(out, data);
  EXPECT_EQ(out.find("<svg"), std::string::npos);
  EXPECT_NE(out.find("only its header line"), std::string::npos);

  // No text at all gets a different note from a header without rows, so a reader can tell the two
  // apart.
  std::string empty;
  append_plot_chart(empty, read_plot(""));
  EXPECT_NE(empty.find("The plot file is empty"), std::string::npos);
}

TEST(PlotChart, DrawsFiveLinesWithAxesAndLegend) {
  // The first row ends in "\r\n" and the second in "\n"; both have to count as rows.
  const std::string plot = kHeader +
                           "1, 446.41, 19.69, 466.10, 446.41, 19.69, 466.10, 426.72\r\n"
                           "2, 836.29, 39.38, 875.67, 836.29, 39.38, 875.67, 796.91\n";
  const plot_data data = read_plot(plot);
  ASSERT_EQ(data.rows.size(), 2u);
  // Each row keeps a field twice: text holds the characters as written, value the number read from
  // them.
  EXPECT_EQ(data.rows[1].text[kRawG], "796.91");
  EXPECT_DOUBLE_EQ(data.rows[1].value[kBestTotal], 875.67);
  std::string out;
  append_plot_chart(out, data);
  EXPECT_EQ(count_of(out, "<svg"), 1u);
  EXPECT_EQ(count_of(out, "<polyline"), 5u);
  // One circle for each point: 5 lines times 2 rows.
  EXPECT_EQ(count_of(out, "<circle"), 10u);
  for (const char* label : {">New pattern<", ">Size in bits<", ">G + E, best grammar<",
                            ">G + E, naive grammar<", ">Raw size of New<"}) {
    EXPECT_NE(out.find(label), std::string::npos) << label;
  }
  EXPECT_NE(out.find("New pattern 2: G + E, best grammar = 875.67"), std::string::npos);
}

TEST(PlotChart, ValuesThatAreNotNumbersLeaveGaps) {
  // Row 2 has "-nan" for G and G + E of the best grammar but a number for its E. It stays a row,
  // while the last line, which has no numbers, is skipped and counted.
  const std::string plot = kHeader +
                           "1, 10, 1, 11, 10, 1, 11, 9\n"
                           "2, -nan, 2, -nan, 20, 2, 22, 18\n"
                           "3, 30, 3, 33, 30, 3, 33, 27\n"
                           "not, a, plot, line\n";
  const plot_data data = read_plot(plot);
  ASSERT_EQ(data.rows.size(), 3u);
  EXPECT_EQ(data.skipped, 1);
  EXPECT_TRUE(std::isnan(data.rows[1].value[kBestG]));
  std::string out;
  append_plot_chart(out, data);
  // G and G + E of the best grammar break in two; the other three do not.
  EXPECT_EQ(count_of(out, "<polyline"), 7u);
}

TEST(PlotChart, RestartsOfTheBeamAreMarkedAndBreakTheBestGrammarsLines) {
  // New patterns 3 and 6 have no row. A jump in the first column is what marks a restart, so the
  // rows form the runs 1 to 2, 4 to 5 and 7 alone.
  const std::string plot = kHeader +
                           "1, 10, 1, 11, 10, 1, 11, 9\n"
                           "2, 20, 2, 22, 20, 2, 22, 18\n"
                           "4, 9, 1, 10, 31, 3, 34, 27\n"
                           "5, 18, 2, 20, 40, 4, 44, 36\n"
                           "7, 8, 1, 9, 52, 5, 57, 45\n";
  const plot_data data = read_plot(plot);
  EXPECT_EQ(data.restarts, (std::vector<double>{4, 7}));
  EXPECT_EQ(data.restart_count, 2);
  // run_start is the first New pattern of the last run, and before_run holds the row just before
  // it, here that of New pattern 5 with a naive G + E of 44. The naive columns go on growing over
  // a restart, so the share of the last run is a difference: 57 - 44 = 13.
  EXPECT_EQ(data.run_start, 7);
  EXPECT_EQ(data.before_run[kNaiveTotal], 44);
  std::string out;
  append_plot_chart(out, data);
  // Cut down to the group of restart marks, so that line elements elsewhere in the chart are not
  // counted.
  const std::string marks = out.substr(out.find("<g class=\"restarts\""));
  EXPECT_EQ(count_of(marks.substr(0, marks.find("</g>")), "<line"), 2u);
  EXPECT_NE(out.find("starts again at New pattern 7"), std::string::npos);
  EXPECT_NE(out.find(">Restart of the beam<"), std::string::npos);
  // Three pieces for each line of the best grammar; naive and raw go on.
  EXPECT_EQ(count_of(out, "<polyline"), 3u * 3u + 2u);
  // The colours of novric-chart.
  EXPECT_NE(out.find("stroke=\"#c0392b\" stroke-width=\"2.5\""), std::string::npos);
  EXPECT_NE(out.find("stroke=\"#8e44ad\" stroke-width=\"7.0\" stroke-opacity"), std::string::npos);

  // A file that begins at New pattern 3 has no restart: only a gap between two rows counts, not
  // the number of the first one.
  const plot_data steady = read_plot(kHeader + "3, 1, 1, 2, 1, 1, 2, 1\n4, 1, 1, 2, 1, 1, 2, 1\n");
  EXPECT_TRUE(steady.restarts.empty());
  EXPECT_EQ(steady.run_start, 3);
  std::string plain;
  append_plot_chart(plain, steady);
  EXPECT_EQ(plain.find("restart"), std::string::npos);
}

TEST(PlotChart, NiceSteps) {
  struct example {
    double range;
    int ticks;
    double step;
  };
  // The expected steps are 1, 2 or 5 times a power of ten and not below range / ticks. 2225.74 / 6
  // is about 371 and goes up to 500, 4 / 10 = 0.4 goes up to 0.5, and 1e6 / 5 = 200000 is such a
  // step already and stays.
  const example cases[] = {
      {2225.74, 6, 500}, {10, 10, 1}, {4, 10, 0.5}, {0.03, 6, 0.005}, {1e6, 5, 200000}};
  for (const example& c : cases) EXPECT_DOUBLE_EQ(nice_step(c.range, c.ticks), c.step);
}

// Labels of the SVG's <text> elements.
std::vector<std::string> texts_of(const std::string& svg) {
  // Takes the text between the end of the opening tag and the next '<', so a label with an element
  // nested in it would be cut there.
  std::vector<std::string> texts;
  for (std::size_t at = svg.find("<text"); at != std::string::npos;
       at = svg.find("<text", at + 1)) {
    const std::size_t begin = svg.find('>', at) + 1;
    texts.push_back(svg.substr(begin, svg.find('<', begin) - begin));
  }
  return texts;
}

TEST(PlotChart, ExtremeValuesGiveFiniteCoordinatesAndShortLabels) {
  struct example {
    std::string rows;
    long long out_of_range;
    long long skipped;
  };
  // In order: a span of 2e308, more than a double can hold, so both values count as out of range;
  // a span of 2e300, which still fits; values near zero; two New pattern numbers that are
  // neighbouring doubles; numbers so large that one of the two rows is skipped; and a single row
  // at 1e17, where adding 1 to a double no longer changes it.
  const example cases[] = {
      {"1, 1e308, 1, 1, 1, 1, 1, 1\n2, -1e308, 1, 1, 1, 1, 1, 1\n", 2, 0},
      {"1, 1e300, 0, 0, 0, 0, 0, -1e300\n2, 1e300, 0, 0, 0, 0, 0, -1e300\n", 0, 0},
      {"1, 1e-60, 1e-60, 1e-60, 1e-60, 1e-60, 1e-60, 1e-60\n"
       "2, 2e-60, 2e-60, 2e-60, 2e-60, 2e-60, 2e-60, 2e-60\n",
       0, 0},
      {"1, 1, 1, 1, 1, 1, 1, 1\n1.0000000000000002, 1, 1, 1, 1, 1, 1, 1\n", 0, 0},
      {"1e300, 5, 5, 5, 5, 5, 5, 5\n1e301, 5, 5, 5, 5, 5, 5, 5\n", 0, 1},
      {"100000000000000000, 7, 7, 7, 7, 7, 7, 7\n", 0, 0},
  };
  for (const example& c : cases) {
    const plot_data data = read_plot(kHeader + c.rows);
    EXPECT_EQ(data.out_of_range, c.out_of_range) << c.rows;
    EXPECT_EQ(data.skipped, c.skipped) << c.rows;
    std::string out;
    append_plot_chart(out, data);
    ASSERT_NE(out.find("<svg"), std::string::npos) << c.rows;
    // The whole output is searched, so a title or label with the letters "nan" or "inf" in it
    // would fail here as well.
    EXPECT_EQ(out.find("nan"), std::string::npos) << c.rows;
    EXPECT_EQ(out.find("inf"), std::string::npos) << c.rows;
    for (const std::string& label : texts_of(out)) EXPECT_LE(label.size(), 24u) << label;
  }
}

TEST(PlotChart, LongFilesAreSampled) {
  std::string plot = kHeader;
  constexpr int kRows = 100001;
  for (int i = 1; i <= kRows; ++i) plot += std::to_string(i) + ",1,1,1,1,1,1,1\n";
  const plot_data data = read_plot(plot);
  // row_count counts the rows of the file, rows.size() those kept.
  EXPECT_EQ(data.row_count, kRows);
  EXPECT_LE(data.rows.size(), kMostPlotRows + 1);
  EXPECT_GE(data.rows.size(), kMostPlotRows / 2);
  EXPECT_EQ(data.rows.front().text[kNewPattern], "1");
  EXPECT_EQ(data.rows.back().text[kNewPattern], std::to_string(kRows));
  // Kept rows lie stride apart, counted from the first: with a stride of 8 they would be New
  // patterns 1, 9 and 17. The last kept row is left out of the loop because it is the last row of
  // the file wherever that falls, which is also why the limit above allows one row more.
  for (std::size_t i = 1; i + 1 < data.rows.size(); ++i) {
    EXPECT_EQ(data.rows[i].value[kNewPattern], 1.0 + static_cast<double>(i * data.stride));
  }
  std::string out;
  append_plot_chart(out, data);
  EXPECT_LT(out.size(), 400000u);
}

}  // namespace
}  // namespace view
