#include "view/plot_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "view/plot_file.h"

namespace view {
namespace {

std::size_t count_of(const std::string& text, const std::string& piece) {
  std::size_t n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
    ++n;
  }
  return n;
}

const std::string kHeader = std::string(kPlotHeader) + "\n";

TEST(PlotChart, HeaderOnlyGivesANoteInsteadOfAChart) {
  const plot_data data = read_plot(kHeader);
  EXPECT_TRUE(data.header_ok);
  EXPECT_TRUE(data.rows.empty());
  std::string out;
  append_plot_chart(out, data);
  EXPECT_EQ(out.find("<svg"), std::string::npos);
  EXPECT_NE(out.find("only its header line"), std::string::npos);

  std::string empty;
  append_plot_chart(empty, read_plot(""));
  EXPECT_NE(empty.find("The plot file is empty"), std::string::npos);
}

TEST(PlotChart, DrawsFiveLinesWithAxesAndLegend) {
  const std::string plot = kHeader +
                           "1, 446.41, 19.69, 466.10, 446.41, 19.69, 466.10, 426.72\r\n"
                           "2, 836.29, 39.38, 875.67, 836.29, 39.38, 875.67, 796.91\n";
  const plot_data data = read_plot(plot);
  ASSERT_EQ(data.rows.size(), 2u);
  EXPECT_EQ(data.rows[1].text[kRawG], "796.91");
  EXPECT_DOUBLE_EQ(data.rows[1].value[kBestTotal], 875.67);
  std::string out;
  append_plot_chart(out, data);
  EXPECT_EQ(count_of(out, "<svg"), 1u);
  EXPECT_EQ(count_of(out, "<polyline"), 5u);
  EXPECT_EQ(count_of(out, "<circle"), 10u);
  for (const char* label : {">New pattern<", ">Size in bits<", ">G + E, best grammar<",
                            ">G + E, naive grammar<", ">Raw size of New<"}) {
    EXPECT_NE(out.find(label), std::string::npos) << label;
  }
  EXPECT_NE(out.find("New pattern 2: G + E, best grammar = 875.67"), std::string::npos);
}

TEST(PlotChart, ValuesThatAreNotNumbersLeaveGaps) {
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

TEST(PlotChart, NiceSteps) {
  struct example {
    double range;
    int ticks;
    double step;
  };
  const example cases[] = {
      {2225.74, 6, 500}, {10, 10, 1}, {4, 10, 0.5}, {0.03, 6, 0.005}, {1e6, 5, 200000}};
  for (const example& c : cases) EXPECT_DOUBLE_EQ(nice_step(c.range, c.ticks), c.step);
}

}  // namespace
}  // namespace view
