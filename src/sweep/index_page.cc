/*
 * Builds one sweep's results page as a single HTML string. render_index picks the best run once,
 * then passes the growing string to one writer after another in page order: summary, table,
 * charts, best grammar, failures. The writers append to the string and only read the results, so
 * nothing is kept between calls. Runs are referred to by their index in r.runs, and a negative
 * best index stands for no best run. Links pass through url_path before the HTML escaping.
 */
#include "sweep/index_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <limits>
#include <map>

#include "view/html.h"
#include "view/page.h"
#include "view/plot_chart.h"
#include "view/plot_file.h"

namespace sweep {
namespace {

// What this page adds to the viewer's style: the best run's row and the
// status of a failed run.
constexpr std::string_view kStyle = R"(<style>
tbody tr.best{background:#eef4fb;font-weight:600}
td.failed{color:var(--bad)}
</style>
)";

// True when strtod consumes the whole text and the result is finite: "12" and "1e3" pass, "12x",
// "inf" and "nan" do not. The empty test is needed because strtod leaves end on the closing null
// of an empty string, which would otherwise look fully read. value is overwritten even when the
// answer is false.
bool is_number(const std::string& text, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0' && std::isfinite(value);
}

void append_cell(std::string& out, std::string_view css_class, std::string_view text) {
  view::append_element(out, "td", css_class, text);
}

// The href is encoded twice for two readers: url_path keeps a '?' or '#' in a name from starting a
// query or fragment, and the HTML escaping then protects the attribute. The visible text needs the
// HTML escaping alone.
void append_link_to(std::string& out, std::string_view href, std::string_view text) {
  out += "<a href=\"";
  view::append_escaped(out, url_path(href));
  out += "\">";
  view::append_escaped(out, text);
  out += "</a>";
}

// The two paragraphs are judged apart: a status other than "ok" counts as failed, while the best
// line depends only on best, so a page can report both failures and a best run.
void append_summary(std::string& out, const results& r, int best) {
  int failed = 0;
  for (const run_result& run : r.runs) failed += run.status != "ok";
  out += failed == 0 ? "<div class=\"status ok\">" : "<div class=\"status fatal\">";
  out += "<p>";
  view::append_number(out, static_cast<long long>(r.runs.size()));
  out += r.runs.size() == 1 ? " run, " : " runs, ";
  view::append_number(out, failed);
  out += " failed.</p>\n";
  if (best >= 0) {
    const run_result& b = r.runs[best];
    out += "<p>Best run: ";
    append_link_to(out, b.page, b.name);
    out += ", G + E = ";
    view::append_escaped(out, b.total);
    out += " bits (the naive grammar of the same New patterns ";
    view::append_escaped(out, b.naive_total);
    out += " bits).</p>\n";
  } else {
    out += "<p>No run produced a grammar.</p>\n";
  }
  out += "</div>\n";
}

void append_table(std::string& out, const results& r, int best) {
  out += "<section id=\"runs\">\n<h2>Runs, by G + E</h2>\n<div class=\"scroll\">\n";
  out += "<table class=\"runs\">\n<thead><tr><th>#</th>";
  const std::vector<std::string> header = header_cells(r.keywords);
  for (const std::string& h : header) view::append_element(out, "th", "", h);
  out += "</tr></thead>\n<tbody>\n";
  int rank = 0;
  for (int i : page_order(r)) {
    const run_result& run = r.runs[i];
    const std::vector<std::string> cells = row_cells(run);
    // The mark follows the index chosen by best_run, not rank 1, so the table names the same run
    // as the summary and the grammar section.
    out += i == best ? "<tr class=\"best\" id=\"best\">" : "<tr>";
    out += "<td class=\"num\">";
    view::append_number(out, ++rank);
    if (i == best) out += " (best)";
    out += "</td><td>";
    append_link_to(out, run.page, run.name);
    out += "</td>";
    // These offsets must match the column order of row_cells. With 3 keywords, cell 5 is the
    // status, which turns red unless it is "ok", and cells from 7 on are set as numbers. The loop
    // starts at 1 because the linked name above takes the place of cell 0.
    const std::size_t first_number = 2 + r.keywords.size() + 2;
    for (std::size_t c = 1; c < cells.size(); ++c) {
      const bool bad = c == 2 + r.keywords.size() && run.status != "ok";
      append_cell(out, bad ? "failed" : c >= first_number ? "num" : "", cells[c]);
    }
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n</div>\n</section>\n";
}

// The chart of the runs of one corpus against one keyword: at each value,
// the run with the lowest G + E.
void append_keyword_chart(std::string& out, const results& r, const std::string& corpus,
                          bool name_corpus, std::size_t k, int number) {
  struct point {
    double x;
    int run;
  };
  std::vector<std::string> labels;  // the values in order of first use
  bool numeric = true;
  // Runs without a total count here too, so the positions cover every value tried on this corpus.
  // A single value that is not a number switches the whole axis to positions: OFF and ON, in that
  // order of use, stand at 1 and 2.
  for (const run_result& run : r.runs) {
    if (run.corpus != corpus) continue;
    double ignored = 0;
    numeric = numeric && is_number(run.values[k], ignored);
    if (std::find(labels.begin(), labels.end(), run.values[k]) == labels.end()) {
      labels.push_back(run.values[k]);
    }
  }
  // Keyed by x, so the rows below come out in rising order. On a numeric axis, equal numbers
  // written differently, such as 1 and 1.0, share one point.
  std::map<double, int> best_at;
  for (int i = 0; i < static_cast<int>(r.runs.size()); ++i) {
    const run_result& run = r.runs[i];
    if (run.corpus != corpus || !run.has_total) continue;
    double x = 0;
    if (numeric) {
      is_number(run.values[k], x);
    } else {
      x = static_cast<double>(std::find(labels.begin(), labels.end(), run.values[k]) -
                              labels.begin() + 1);
    }
    auto at = best_at.find(x);
    // The strict comparison keeps the earlier run when two totals tie. The end test must come
    // first, since there is no entry to read at a new x.
    if (at == best_at.end() || run.total_value < r.runs[at->second].total_value) best_at[x] = i;
  }
  const std::string& keyword = r.keywords[k];
  out += "<h3>";
  view::append_escaped(out, keyword);
  if (name_corpus) {
    out += " (";
    view::append_escaped(out, corpus);
    out += ")";
  }
  out += "</h3>\n";
  if (best_at.empty()) {
    out += "<p class=\"note\">No run of these values produced a grammar.</p>\n";
    return;
  }
  // The chart reads a plot file's rows: the keyword's value stands in the
  // New pattern's column, and the other columns are the last plot line of
  // the best run at that value.
  std::deque<std::string> texts;
  view::plot_data data;
  data.header_ok = true;
  for (const auto& [x, i] : best_at) {
    const run_result& run = r.runs[i];
    view::plot_row row;
    // Columns stay NaN unless their text parses as a number below; a default of zero would pass
    // for a real size.
    row.value.fill(std::numeric_limits<double>::quiet_NaN());
    // Appending to a deque leaves its earlier elements where they are, so a view of a stored
    // string stays valid as rows are added. A vector could move the strings when it grows. texts
    // must also outlive the call that draws the chart.
    texts.push_back(run.values[k]);
    row.text[view::kNewPattern] = texts.back();
    row.value[view::kNewPattern] = x;
    for (const auto& [column, text] :
         {std::pair{view::kBestG, &run.g}, std::pair{view::kBestE, &run.e},
          std::pair{view::kBestTotal, &run.total}, std::pair{view::kNaiveTotal, &run.naive_total},
          std::pair{view::kRawG, &run.raw_g}}) {
      texts.push_back(*text);
      row.text[column] = texts.back();
      double v = 0;
      if (is_number(*text, v)) row.value[column] = v;
    }
    data.rows.push_back(row);
  }
  view::chart_labels chart;
  // number differs for every chart on the page, which keeps the element ids unique.
  chart.id = "chart-title-" + std::to_string(number);
  chart.title = "Sizes of the best grammars against " + keyword + ", in bits";
  chart.x_axis = keyword;
  view::append_plot_chart(out, data, chart);
  out += "<p class=\"note\">At each value, the run with the lowest G + E";
  // Positions mean nothing to a reader without a key, so the note spells them out, as in "1 = OFF,
  // 2 = ON".
  if (!numeric) {
    out += "; the values stand at ";
    for (std::size_t i = 0; i < labels.size(); ++i) {
      out += i == 0 ? "" : ", ";
      view::append_number(out, static_cast<long long>(i + 1));
      out += " = ";
      view::append_escaped(out, labels[i]);
    }
  }
  out += ".</p>\n";
}

// Draws one chart for each pair of corpus and keyword, keywords changing fastest: 2 corpora and 3
// keywords give charts 1 to 6. Corpora keep their order of first use, and their names appear in
// the headings only when there are several. With no swept keyword the section is left out.
void append_charts(std::string& out, const results& r) {
  if (r.keywords.empty()) return;
  std::vector<std::string> corpora;
  for (const run_result& run : r.runs) {
    if (std::find(corpora.begin(), corpora.end(), run.corpus) == corpora.end()) {
      corpora.push_back(run.corpus);
    }
  }
  out += "<section id=\"charts\">\n<h2>G + E against each swept parameter</h2>\n";
  int number = 0;
  for (const std::string& corpus : corpora) {
    for (std::size_t k = 0; k < r.keywords.size(); ++k) {
      append_keyword_chart(out, r, corpus, corpora.size() > 1, k, ++number);
    }
  }
  out += "</section>\n";
}

void append_best_grammar(std::string& out, const results& r, int best) {
  out += "<section id=\"grammar\">\n<h2>The best run's grammar</h2>\n";
  // The sign test comes first so that r.runs is never indexed with a negative best. This branch
  // closes the section itself before returning.
  if (best < 0 || r.runs[best].best_grammar.empty()) {
    out += "<p class=\"note\">No run produced a grammar.</p>\n</section>\n";
    return;
  }
  const run_result& run = r.runs[best];
  out += "<p>";
  append_link_to(out, run.page, run.name);
  out += ": its best grammar after clean-up, ";
  view::append_escaped(out, run.best_grammar_heading);
  out += ", one pattern a line.</p>\n<pre>";
  for (const std::string& pattern : run.best_grammar) {
    view::append_escaped(out, pattern);
    out += '\n';
  }
  out += "</pre>\n</section>\n";
}

// Groups failed runs whose ending text is exactly equal. A vector with a linear search keeps the
// groups in the order of their first failure, where a map would sort them by message.
void append_failures(std::string& out, const results& r) {
  std::vector<std::pair<std::string, std::vector<int>>> groups;
  for (int i = 0; i < static_cast<int>(r.runs.size()); ++i) {
    const run_result& run = r.runs[i];
    if (run.status == "ok") continue;
    auto g = std::find_if(groups.begin(), groups.end(),
                          [&](const auto& group) { return group.first == run.ending; });
    if (g == groups.end()) {
      groups.push_back({run.ending, {}});
      // push_back may reallocate the vector and invalidate g, so it is pointed at the new last
      // group.
      g = groups.end() - 1;
    }
    g->second.push_back(i);
  }
  out += "<section id=\"failures\">\n<h2>Failures</h2>\n";
  if (groups.empty()) out += "<p class=\"note\">Every run completed.</p>\n";
  for (const auto& [message, runs] : groups) {
    out += "<h3>";
    view::append_number(out, static_cast<long long>(runs.size()));
    out += runs.size() == 1 ? " run</h3>\n<pre>" : " runs</h3>\n<pre>";
    view::append_escaped(out, message);
    out += "</pre>\n<p>";
    for (std::size_t j = 0; j < runs.size(); ++j) {
      if (j > 0) out += ", ";
      append_link_to(out, r.runs[runs[j]].page, r.runs[runs[j]].name);
    }
    out += "</p>\n";
  }
  out += "</section>\n";
}

}  // namespace

std::vector<int> page_order(const results& r) {
  std::vector<int> order(r.runs.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // Two runs without a total compare equal whatever total_value holds, and the stable sort then
  // keeps their order. Totals of 50, none and 40 give the order 2, 0, 1.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const run_result& x = r.runs[a];
    const run_result& y = r.runs[b];
    if (x.has_total != y.has_total) return x.has_total;
    return x.has_total && x.total_value < y.total_value;
  });
  return order;
}

std::string url_path(std::string_view path) {
  std::string out;
  // Works byte by byte, so a two-byte UTF-8 letter becomes two escapes, such as %C3%A9. The
  // unsigned type keeps bytes from 0x80 up from reaching the format as negative numbers. A '%' is
  // encoded as well, while '/' stays so that the path keeps its folders.
  for (unsigned char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       std::string_view("-._~/=+").find(c) != std::string_view::npos;
    if (plain) {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string render_index(const results& r, std::string_view title) {
  const int best = best_run(r);
  // The content policy blocks everything but inline styles, so a script, an image or an outside
  // style sheet added to this page would not load. kStyle follows the viewer's style so that its
  // rules win over equally specific ones.
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'\">\n"
      "<meta name=\"generator\" content=\"novric-sweep\">\n<title>NOVRIC sweep: ";
  view::append_escaped(out, title);
  out += "</title>\n";
  out += view::page_style();
  out += kStyle;
  out += "</head>\n<body>\n<header class=\"top\">\n<h1>NOVRIC sweep</h1>\n<p>";
  view::append_escaped(out, title);
  out += "</p>\n</header>\n<main>\n";
  append_summary(out, r, best);
  append_table(out, r, best);
  append_charts(out, r);
  append_best_grammar(out, r, best);
  append_failures(out, r);
  out += "</main>\n</body>\n</html>\n";
  return out;
}

}  // namespace sweep
