// The whole HTML page of a report: one self-contained document with inline
// CSS, a summary, the contents, the chart of the plot file, the grammar
// tables, the classes learned and every section of the report in <pre>,
// long ones folded. The
// page is written as it is made, from two passes over the report, in
// memory that does not grow with the report.
#ifndef NOVRIC_VIEW_PAGE_H_
#define NOVRIC_VIEW_PAGE_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "view/input_file.h"
#include "view/page_out.h"
#include "view/result_file.h"

namespace view {

// Sections with more lines than this are folded in <details>.
inline constexpr std::size_t kFoldLines = 40;

struct page_files {
  std::string_view report_name;  // as given on the command line
  const byte_source* report = nullptr;
  std::string_view plot_name;
  const byte_source* plot = nullptr;  // null when no plot file is given
  std::string_view result_name;
  const result_facts* result = nullptr;  // null when no result file is given
};

// Throws input_error unless first_bytes, the start of the file, begin as
// a NOVRIC report does; name stands for the file in the message.
void check_report_start(std::string_view first_bytes, std::string_view name);

// Writes the page to sink. Throws input_error when the report is empty,
// is not a report, or a file cannot be read (then nothing is written when
// it is found before the page begins), and output_error when sink fails.
void write_page(const page_files& files, page_sink& sink);

// A report and plot file in memory.
struct page_input {
  std::string_view report_name;
  std::string_view report;
  bool has_plot = false;
  std::string_view plot_name;
  std::string_view plot;
  bool has_result = false;
  std::string_view result_name;
  std::string_view result;
};

// The page of files in memory, as a string (tests).
std::string render_page(const page_input& input);

// The page's style sheet, a <style> element, for other pages in its style.
std::string_view page_style();

}  // namespace view

#endif  // NOVRIC_VIEW_PAGE_H_
