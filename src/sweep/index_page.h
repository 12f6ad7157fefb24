// The results page of a sweep, index.html: one self-contained page in the
// viewer's style with the table of runs of each corpus ranked by their
// saving against the naive grammar of the same New patterns (the best
// first and marked, each linking to its run's page), a chart of the grammar
// sizes against each swept keyword, the best run's grammar and the failures
// grouped by message.
#ifndef NOVRIC_SWEEP_INDEX_PAGE_H_
#define NOVRIC_SWEEP_INDEX_PAGE_H_

#include <string>
#include <string_view>

#include "sweep/results_table.h"

namespace sweep {

// The order of the page's table: corpus by corpus, in the order of their
// first runs, the runs that are ranked from the largest saving per cent
// down (ties in the sweep's order), then the others in the sweep's order.
std::vector<int> page_order(const results& r);

// Renders the page; title names the sweep (its folder).
std::string render_index(const results& r, std::string_view title);

}  // namespace sweep

#endif  // NOVRIC_SWEEP_INDEX_PAGE_H_
