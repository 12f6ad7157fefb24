// The whole HTML page of a report: one self-contained document with inline
// CSS, a summary, the contents, the chart of the plot file, the grammar
// tables and every section of the report in <pre>, long ones folded.
#ifndef NOVRIC_VIEW_PAGE_H_
#define NOVRIC_VIEW_PAGE_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace view {

struct page_input {
  std::string_view report_name;  // as given on the command line
  std::string_view report;       // the report's bytes
  bool has_plot = false;
  std::string_view plot_name;
  std::string_view plot;
};

// Sections with more lines than this are folded in <details>.
inline constexpr std::size_t kFoldLines = 40;

// Renders the page. Any bytes are accepted: a text that is not a report
// gives a page that says so.
std::string render_page(const page_input& input);

}  // namespace view

#endif  // NOVRIC_VIEW_PAGE_H_
