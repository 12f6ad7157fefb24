// The chart of a plot file as inline SVG: G + E, G and E of the best
// grammar, G + E of the naive grammar and the raw size, over the New
// patterns, with axes, axis titles and a legend.
#ifndef NOVRIC_VIEW_PLOT_CHART_H_
#define NOVRIC_VIEW_PLOT_CHART_H_

#include <string>

#include "view/plot_file.h"

namespace view {

// What a chart is called: the id of its title element (letters, digits and
// '-', unique in the page), its title, and the name of its x axis, which
// the points' tooltips repeat. The defaults are those of a plot file.
struct chart_labels {
  std::string id = "chart-title";
  std::string title = "Sizes of the grammars over the New patterns, in bits";
  std::string x_axis = "New pattern";
};

// Appends the chart of data to out: an <svg> element, or, when data has no
// line to draw, a <p class="note"> that says why. Values that are not
// finite leave a gap in their line.
void append_plot_chart(std::string& out, const plot_data& data,
                       const chart_labels& labels = chart_labels());

// A tick step near range / wanted_ticks of the form 1, 2 or 5 times a
// power of ten. range and wanted_ticks must be positive.
double nice_step(double range, int wanted_ticks);

}  // namespace view

#endif  // NOVRIC_VIEW_PLOT_CHART_H_
