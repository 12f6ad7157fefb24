#include "view/plot_chart.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string_view>
#include <vector>

#include "view/html.h"

namespace view {
namespace {

// Geometry of the drawing, in SVG user units; the drawing is 960 by 440.
constexpr double kWidth = 960;
constexpr double kLeft = 84;
constexpr double kRight = 24;
constexpr double kTop = 24;
constexpr double kBottom = 330;  // the x axis
constexpr double kLegendTop = 394;
constexpr double kLegendRow = 22;
constexpr double kLegendColumn = 280;
constexpr int kLegendColumns = 3;
constexpr std::size_t kMostMarkers = 300;

struct series {
  plot_column column;
  const char* label;
  const char* colour;
  const char* opacity;  // stroke-opacity and fill-opacity, empty for opaque
  const char* dashes;   // stroke-dasharray, empty for a solid line
  double width;
  bool best;  // a line of the best grammar, which starts again at a restart
};

// The colours, widths and dashes of tools/novric-chart, in the order of
// its legend; drawn from the last to the first.
constexpr series kSeries[] = {
    {kBestTotal, "G + E, best grammar", "#c0392b", "", "", 2.5, true},
    {kNaiveTotal, "G + E, naive grammar", "#8e44ad", "0.62", "", 7.0, false},
    {kBestG, "G, best grammar", "#2e86c1", "", "7 4", 2.0, true},
    {kBestE, "E, best grammar", "#27ae60", "", "7 4", 2.0, true},
    {kRawG, "Raw size of New", "#555555", "", "2 3", 2.0, false},
};

// The marks of the restarts of the beam.
constexpr const char* kRestartColour = "#b26a00";

void append_fixed(std::string& out, double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  out += buffer;
}

void append_coordinate(std::string& out, double value) { append_fixed(out, value, 1); }

// Decimals needed to tell ticks of the given step apart.
int decimals_for(double step) {
  return step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
}

// A tick's label: fixed-point with as many decimals as the step needs,
// or, for very large or very small numbers, in exponent form with as many
// digits as tell the ticks apart; never more than some 20 characters.
void append_tick(std::string& out, double value, double step) {
  if (value == 0) {
    out += '0';
    return;
  }
  const int decimals = decimals_for(step);
  if (decimals <= 6 && std::fabs(value) < 1e15) {
    append_fixed(out, value, decimals);
    return;
  }
  const double digits = std::floor(std::log10(std::fabs(value))) - std::floor(std::log10(step));
  const int precision = static_cast<int>(std::fmin(12, std::fmax(1, digits)));
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
  out += buffer;
}

struct axis {
  double low;
  double high;
  double step;
};

constexpr int kMostTicks = 40;

// The tick values of an axis: from the first multiple of the step at or
// above low up to high.
std::vector<double> ticks_of(const axis& a) {
  std::vector<double> ticks;
  const double first = std::ceil(a.low / a.step - 1e-9) * a.step;
  for (int i = 0; i < kMostTicks; ++i) {
    const double v = first + i * a.step;
    if (v > a.high + a.step * 1e-6) break;
    if (!ticks.empty() && !(v > ticks.back())) break;
    ticks.push_back(std::fabs(v) < a.step * 1e-6 ? 0.0 : v);
  }
  return ticks;
}

// [low, high] made at least a billionth of its magnitude wide, so that
// its ticks stay apart in double precision; the values are within
// ±kLargestValue, so no width overflows.
void widen(double& low, double& high) {
  const double least = std::fmax(std::fabs(low), std::fabs(high)) * 1e-9;
  if (high - low >= least && high > low) return;
  const double middle = low / 2 + high / 2;
  low = middle - least / 2;
  high = middle + least / 2;
}

axis y_axis_for(const plot_data& data) {
  double low = 0;
  double high = 0;
  bool any = false;
  for (const series& s : kSeries) {
    if (!data.any[s.column]) continue;
    high = any ? std::fmax(high, data.high[s.column]) : data.high[s.column];
    low = std::fmin(low, data.low[s.column]);
    any = true;
  }
  if (!(high > low)) high = low + 1;
  widen(low, high);
  const double step = nice_step(high - low, 6);
  return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

axis x_axis_for(const plot_data& data) {
  double low = data.low[kNewPattern];
  double high = data.high[kNewPattern];
  if (!(high > low)) {
    low -= 1;
    high += 1;
  }
  widen(low, high);
  return {low, high, std::fmax(1.0, nice_step(high - low, 10))};
}

class chart_writer {
 public:
  chart_writer(std::string& out, const plot_data& data, const chart_labels& labels)
      : out_(out), data_(data), labels_(labels), x_(x_axis_for(data)), y_(y_axis_for(data)) {}

  void write() {
    out_ +=
        "<svg class=\"chart\" viewBox=\"0 0 960 440\" "
        "width=\"960\" height=\"440\" role=\"img\" aria-labelledby=\"";
    out_ += labels_.id;
    out_ += "\">\n<title id=\"";
    out_ += labels_.id;
    out_ += "\">";
    append_escaped(out_, labels_.title);
    out_ +=
        "</title>\n"
        "<rect x=\"0\" y=\"0\" width=\"960\" height=\"440\" fill=\"#ffffff\"/>\n";
    write_grid();
    write_restarts();
    // The best grammar's G + E last, so that it stays on top.
    for (auto s = std::rbegin(kSeries); s != std::rend(kSeries); ++s) write_series(*s);
    write_axes();
    write_legend();
    out_ += "</svg>\n";
  }

 private:
  double px(double value) const {
    return kLeft + (value - x_.low) / (x_.high - x_.low) * (kWidth - kRight - kLeft);
  }
  double py(double value) const {
    return kBottom - (value - y_.low) / (y_.high - y_.low) * (kBottom - kTop);
  }

  void write_grid() {
    out_ += "<g class=\"grid\" stroke=\"#e3e3e3\" stroke-width=\"1\">\n";
    for (double v : ticks_of(y_)) {
      out_ += "<line x1=\"";
      append_coordinate(out_, kLeft);
      out_ += "\" x2=\"";
      append_coordinate(out_, kWidth - kRight);
      out_ += "\" y1=\"";
      append_coordinate(out_, py(v));
      out_ += "\" y2=\"";
      append_coordinate(out_, py(v));
      out_ += "\"/>\n";
    }
    out_ += "</g>\n";
  }

  // Writes a <line> from (x1, y1) to (x2, y2), its last attribute left
  // open for what follows.
  void open_line(double y1, double y2, double x1, double x2) {
    out_ += "<line y1=\"";
    append_coordinate(out_, y1);
    out_ += "\" y2=\"";
    append_coordinate(out_, y2);
    out_ += "\" x1=\"";
    append_coordinate(out_, x1);
    out_ += "\" x2=\"";
    append_coordinate(out_, x2);
  }

  // A dashed line half a New pattern before each restart, with its New
  // pattern in a tooltip.
  void write_restarts() {
    if (data_.restarts.empty()) return;
    out_ += "<g class=\"restarts\" stroke=\"";
    out_ += kRestartColour;
    out_ += "\" stroke-width=\"1.5\" stroke-dasharray=\"5 4\">\n";
    for (double x : data_.restarts) {
      const double at = std::fmax(kLeft, px(x - 0.5));
      open_line(kTop, kBottom, at, at);
      out_ += "\"><title>The beam of grammars starts again at New pattern ";
      append_tick(out_, x, 1);
      out_ += "</title></line>\n";
    }
    out_ += "</g>\n";
  }

  void write_axes() {
    out_ +=
        "<g class=\"axes\" font-family=\"sans-serif\" font-size=\"12\" fill=\"#333333\">\n"
        "<line x1=\"84\" y1=\"330\" x2=\"936\" y2=\"330\" stroke=\"#555555\"/>\n"
        "<line x1=\"84\" y1=\"24\" x2=\"84\" y2=\"330\" stroke=\"#555555\"/>\n";
    for (double v : ticks_of(y_)) {
      out_ += "<text x=\"76\" y=\"";
      append_coordinate(out_, py(v) + 4);
      out_ += "\" text-anchor=\"end\">";
      append_tick(out_, v, y_.step);
      out_ += "</text>\n";
    }
    for (double v : ticks_of(x_)) {
      out_ += "<line y1=\"330\" y2=\"335\" stroke=\"#555555\" x1=\"";
      append_coordinate(out_, px(v));
      out_ += "\" x2=\"";
      append_coordinate(out_, px(v));
      out_ += "\"/><text y=\"350\" text-anchor=\"middle\" x=\"";
      append_coordinate(out_, px(v));
      out_ += "\">";
      append_tick(out_, v, x_.step);
      out_ += "</text>\n";
    }
    out_ += "<text x=\"510\" y=\"376\" text-anchor=\"middle\" font-size=\"14\">";
    append_escaped(out_, labels_.x_axis);
    out_ +=
        "</text>\n"
        "<text x=\"22\" y=\"177\" text-anchor=\"middle\" font-size=\"14\" "
        "transform=\"rotate(-90 22 177)\">Size in bits</text>\n"
        "</g>\n";
  }

  // The colour, width, opacity and dashes of a series, as attributes from
  // the stroke's value on; the attribute after them is left open.
  static std::string stroke_of(const series& s) {
    std::string text = s.colour;
    text += "\" stroke-width=\"";
    append_fixed(text, s.width, 1);
    if (*s.opacity != '\0') {
      text += "\" stroke-opacity=\"";
      text += s.opacity;
    }
    if (*s.dashes != '\0') {
      text += "\" stroke-dasharray=\"";
      text += s.dashes;
    }
    return text;
  }

  void start_line(const series& s) {
    out_ += "<polyline fill=\"none\" stroke-linejoin=\"round\" stroke=\"";
    out_ += stroke_of(s);
    out_ += "\" points=\"";
  }

  // One polyline per run of finite values, then a marker with a tooltip
  // on every point when there are few enough.
  void write_series(const series& s) {
    out_ += "<g class=\"series\">\n";
    bool open = false;
    std::size_t restart = 0;  // the first restart after the previous row
    for (const plot_row& row : data_.rows) {
      const double v = row.value[s.column];
      const double x = row.value[kNewPattern];
      bool restarted = false;
      for (; restart < data_.restarts.size() && data_.restarts[restart] <= x; ++restart) {
        restarted = true;
      }
      if (!std::isfinite(v) || (restarted && s.best)) {
        if (open) out_ += "\"/>\n";
        open = false;
      }
      if (!std::isfinite(v)) {
        if (open) out_ += "\"/>\n";
        open = false;
        continue;
      }
      if (!open) start_line(s);
      open = true;
      append_coordinate(out_, px(row.value[kNewPattern]));
      out_ += ',';
      append_coordinate(out_, py(v));
      out_ += ' ';
    }
    if (open) out_ += "\"/>\n";
    if (data_.rows.size() <= kMostMarkers) {
      for (const plot_row& row : data_.rows) {
        const double v = row.value[s.column];
        if (!std::isfinite(v)) continue;
        out_ += "<circle r=\"3\" fill=\"";
        out_ += s.colour;
        if (*s.opacity != '\0') {
          out_ += "\" fill-opacity=\"";
          out_ += s.opacity;
        }
        out_ += "\" cx=\"";
        append_coordinate(out_, px(row.value[kNewPattern]));
        out_ += "\" cy=\"";
        append_coordinate(out_, py(v));
        out_ += "\"><title>";
        append_escaped(out_, labels_.x_axis);
        out_ += ' ';
        append_escaped(out_, row.text[kNewPattern]);
        out_ += ": ";
        out_ += s.label;
        out_ += " = ";
        append_escaped(out_, row.text[s.column]);
        out_ += "</title></circle>\n";
      }
    }
    out_ += "</g>\n";
  }

  // One entry of the legend, in its place.
  // stroke closes the attribute before it and opens the stroke's.
  void legend_line(int index, const std::string& stroke, const char* label) {
    const double x = kLeft + (index % kLegendColumns) * kLegendColumn;
    const double y = kLegendTop + (index / kLegendColumns) * kLegendRow;
    open_line(y, y, x, x + 28);
    out_ += stroke;
    out_ += "\"/><text y=\"";
    append_coordinate(out_, y + 4);
    out_ += "\" x=\"";
    append_coordinate(out_, x + 34);
    out_ += "\">";
    out_ += label;
    out_ += "</text>\n";
  }

  void write_legend() {
    out_ += "<g class=\"legend\" font-family=\"sans-serif\" font-size=\"12\" fill=\"#222222\">\n";
    int index = 0;
    for (const series& s : kSeries) {
      legend_line(index++, "\" stroke=\"" + stroke_of(s), s.label);
    }
    if (!data_.restarts.empty()) {
      const std::string stroke = std::string("\" stroke=\"") + kRestartColour +
                                 "\" stroke-width=\"1.5\" stroke-dasharray=\"5 4";
      legend_line(index, stroke, "Restart of the beam");
    }
    out_ += "</g>\n";
  }

  std::string& out_;
  const plot_data& data_;
  const chart_labels& labels_;
  axis x_;
  axis y_;
};

}  // namespace

double nice_step(double range, int wanted_ticks) {
  const double raw = range / wanted_ticks;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double fraction = raw / magnitude;
  double nice = 10;
  if (fraction <= 1) {
    nice = 1;
  } else if (fraction <= 2) {
    nice = 2;
  } else if (fraction <= 5) {
    nice = 5;
  }
  return nice * magnitude;
}

void append_plot_chart(std::string& out, const plot_data& data, const chart_labels& labels) {
  if (data.empty) {
    out += "<p class=\"note\">The plot file is empty: there is nothing to draw.</p>\n";
    return;
  }
  if (data.rows.empty()) {
    out += data.header_ok
               ? "<p class=\"note\">The plot file holds only its header line: no New pattern "
                 "got a grammar, so there is nothing to draw.</p>\n"
               : "<p class=\"note\">The plot file holds no line of eight numbers: there is "
                 "nothing to draw.</p>\n";
    return;
  }
  chart_writer(out, data, labels).write();
}

}  // namespace view
