// The table of contents: links to the summary, the chart, the grammar
// tables and every section of the report, the sections of each New pattern
// gathered in one table.
#ifndef NOVRIC_VIEW_CONTENTS_H_
#define NOVRIC_VIEW_CONTENTS_H_

#include <string>

#include "view/report_sections.h"
#include "view/summary.h"

namespace view {

// What the page holds besides the summary and the report sections.
struct page_parts {
  bool chart = false;     // a section id="chart"
  bool grammars = false;  // a section id="grammars"
};

// Appends the contents as a <nav id="contents">.
void append_contents(std::string& out, const split_report& split, const summary& facts,
                     page_parts parts);

}  // namespace view

#endif  // NOVRIC_VIEW_CONTENTS_H_
