/*
 * Renders the results as one HTML page, built by appending section after section to a single
 * string. The best run of each corpus is chosen once, and the summary, the table and the grammar
 * section share that list, so they agree on which run is best. Runs are passed around as indexes
 * into r.runs, which must therefore not change while the page is made. The charts make their own
 * choice, one run for each value of a keyword, and the failures are grouped by their message.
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

// A relative path as a URL path: every byte but letters, digits and
// "-._~/=+" percent-encoded.
std::string url_path(std::string_view path) {
  std::string out;
  // Read as unsigned so that a byte above 127 prints as two hex digits and not as a sign-extended
  // negative int. A space comes out as %20.
  for (unsigned char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       std::string_view("-._~/=+").find(c) != std::string_view::npos;
    if (plain) {
      out += static_cast<char>(c);
    } else {
      // Holds the percent sign, two digits and the terminating null.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

// What this page adds to the viewer's style: the best run's row, the
// status of a failed run, and headings of the runs' table that may wrap, so
// that the table is as narrow as its numbers.
constexpr std::string_view kStyle = R"(<style>
tbody tr.best{background:#eef4fb;font-weight:600}
td.failed{color:var(--bad)}
table.runs thead th{white-space:normal;vertical-align:bottom}
</style>
)";

// True only when strtod consumes the whole text and the result is finite: "1e3" passes, while
// "12x", "inf" and "nan" do not. Empty text needs its own test, since there the end pointer
// already stands on the terminator. value is written even when the answer is false.
bool is_number(const std::string& text, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0' && std::isfinite(value);
}

void append_cell(std::string& out, std::string_view css_class, std::string_view text) {
  view::append_element(out, "td", css_class, text);
}

// The path is percent-encoded first and then escaped for the attribute. Encoding also covers '#',
// '?' and ':', so a run name holding one of them stays part of the path and does not start a
// fragment, a query or a scheme.
void append_link_to(std::string& out, std::string_view href, std::string_view text) {
  out += "<a href=\"";
  view::append_escaped(out, url_path(href));
  out += "\">";
  view::append_escaped(out, text);
  out += "</a>";
}

// The best run of each corpus, in the order of the corpora; index -1 for a
// corpus none of whose runs takes part in the ranking.
struct corpus_best {
  std::string corpus;
  int index;
};

// The position of a corpus in this list is the number that best_id turns into a row id.
std::vector<corpus_best> best_runs(const results& r) {
  std::vector<corpus_best> out;
  for (const std::string& corpus : corpora_of(r)) out.push_back({corpus, best_run(r, corpus)});
  return out;
}

// The id of the best run's row: "best", then "best-2", "best-3", ... for
// the corpora after the first.
std::string best_id(std::size_t corpus_number) {
  return corpus_number == 0 ? "best" : "best-" + std::to_string(corpus_number + 1);
}

void append_summary(std::string& out, const results& r, const std::vector<corpus_best>& bests) {
  int failed = 0;
  // Every status other than "ok" counts as a failure; the comparison adds 0 or 1.
  for (const run_result& run : r.runs) failed += run.status != "ok";
  out += failed == 0 ? "<div class=\"status ok\">" : "<div class=\"status fatal\">";
  out += "<p>";
  view::append_number(out, static_cast<long long>(r.runs.size()));
  out += r.runs.size() == 1 ? " run, " : " runs, ";
  view::append_number(out, failed);
  out += " failed.</p>\n";
  for (const corpus_best& b : bests) {
    out += "<p>";
    // This test must come before the index is used below, because -1 is no position in r.runs.
    if (b.index < 0) {
      out += "No run";
      if (bests.size() > 1) {
        out += " of ";
        view::append_escaped(out, b.corpus);
      }
      out +=
          " completed with a grammar to compare with the naive grammar of its New "
          "patterns.</p>\n";
      continue;
    }
    const run_result& run = r.runs[b.index];
    out += "Best run";
    if (bests.size() > 1) {
      out += " of ";
      view::append_escaped(out, b.corpus);
    }
    out += ": ";
    append_link_to(out, run.page, run.name);
    out += ", saving ";
    view::append_escaped(out, run.saving_percent);
    out += "% (";
    view::append_escaped(out, run.saving_bits);
    out += " bits) against the naive grammar of the same New patterns: G + E ";
    view::append_escaped(out, run.total);
    out += " bits against ";
    view::append_escaped(out, run.naive_total);
    out += " bits.</p>\n";
  }
  out += "</div>\n";
}

// The columns of the page's table, as indexes into header_cells: the run,
// then the saving with the sizes it compares, where a table wider than the
// page shows them before it scrolls, then the rest in the table's order.
std::vector<std::size_t> page_columns(const std::vector<std::string>& header,
                                      std::size_t keywords) {
  std::vector<std::size_t> columns = {0};
  // The search starts behind the first two columns and the keyword columns, so a swept keyword
  // that happens to be spelled like one of these headings is not picked by mistake.
  const auto after_values = header.begin() + static_cast<std::ptrdiff_t>(2 + keywords);
  // The names must match the text of header_cells exactly: for one that is not found, the result
  // would be header.size(), one past the last column.
  for (const char* name : {"saving (%)", "G + E", "G + E (naive)", "saving (bits)"}) {
    columns.push_back(
        static_cast<std::size_t>(std::find(after_values, header.end(), name) - header.begin()));
  }
  // Adds the columns not yet chosen, so each appears once. If the four names stood at 5, 6, 7 and
  // 8 of ten columns, the order would be 0, 5, 6, 7, 8, 1, 2, 3, 4, 9.
  for (std::size_t c = 1; c < header.size(); ++c) {
    if (std::find(columns.begin(), columns.end(), c) == columns.end()) columns.push_back(c);
  }
  return columns;
}

// Writes one row per run in page_order. The headings and the cells of each row are both picked
// through the same columns list, so row_cells has to give its cells in the order of header_cells.
void append_table(std::string& out, const results& r, const std::vector<corpus_best>& bests) {
  out += "<section id=\"runs\">\n<h2>Runs, by saving against the naive grammar</h2>\n";
  out += "<p class=\"note\">G + E of runs of different COST_FACTOR are not comparable: the runs";
  out += bests.size() > 1 ? " of each corpus" : "";
  out +=
      " are ranked by the saving of their best grammar against the naive grammar of the same "
      "New patterns, the largest first.</p>\n<div class=\"scroll\">\n";
  out += "<table class=\"runs\">\n<thead><tr><th>#</th>";
  const std::vector<std::string> header = header_cells(r.keywords, r.score_columns);
  const std::vector<std::size_t> columns = page_columns(header, r.keywords.size());
  for (std::size_t c : columns) view::append_element(out, "th", "", header[c]);
  out += "</tr></thead>\n<tbody>\n";
  const std::size_t status_column = 2 + r.keywords.size();
  const std::size_t ending_column = status_column + 1;
  std::string corpus;
  int rank = 0;
  for (int i : page_order(r)) {
    const run_result& run = r.runs[i];
    // page_order keeps the runs of a corpus together, so a change of name means a new group, whose
    // ranks start again at 1.
    if (run.corpus != corpus) rank = 0;
    corpus = run.corpus;
    // bests.size() stands for "not a best run". The -1 of a corpus without a best run matches no
    // row, as i is never negative.
    std::size_t best_of = bests.size();
    for (std::size_t b = 0; b < bests.size(); ++b) {
      if (bests[b].index == i) best_of = b;
    }
    const bool best = best_of < bests.size();
    if (best) {
      out += "<tr class=\"best\" id=\"" + best_id(best_of) + "\">";
    } else {
      out += "<tr>";
    }
    out += "<td class=\"num\">";
    // A run outside the ranking gets no number and does not use one up, so the ranks shown have no
    // gaps.
    if (is_ranked(run)) view::append_number(out, ++rank);
    if (best) out += " (best)";
    out += "</td>";
    const std::vector<std::string> cells = row_cells(run);
    for (std::size_t c : columns) {
      if (c == 0) {
        out += "<td>";
        append_link_to(out, run.page, run.name);
        out += "</td>";
        continue;
      }
      // c is the column's place in header_cells, not its place on the page, so these comparisons
      // still hold after the reordering. Columns behind the ending are set as numbers.
      const bool bad = c == status_column && run.status != "ok";
      append_cell(out, bad ? "failed" : c > ending_column ? "num" : "", cells[c]);
    }
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n</div>\n</section>\n";
}

// Widens the extent of a column of the chart's data to take value.
void extend(view::plot_data& data, int column, double value) {
  // A NaN or infinite value would spoil the axis scale, so it is dropped. The first value of a
  // column sets both ends: 5 and then 3 give low 3 and high 5.
  if (!std::isfinite(value)) return;
  data.low[column] = data.any[column] ? std::fmin(data.low[column], value) : value;
  data.high[column] = data.any[column] ? std::fmax(data.high[column], value) : value;
  data.any[column] = true;
}

// The chart of the runs of one corpus against one keyword: at each value,
// the run that ranks first.
void append_keyword_chart(std::string& out, const results& r, const std::string& corpus,
                          bool name_corpus, std::size_t k, int number) {
  std::vector<std::string> labels;  // the values in order of first use
  bool numeric = true;
  // Runs without a total count here too, so a value can have a label and a position although no
  // point is drawn for it. One value that is not a number turns the whole axis into positions.
  for (const run_result& run : r.runs) {
    if (run.corpus != corpus) continue;
    double ignored = 0;
    numeric = numeric && is_number(run.values[k], ignored);
    if (std::find(labels.begin(), labels.end(), run.values[k]) == labels.end()) {
      labels.push_back(run.values[k]);
    }
  }
  // Keyed by the place on the x axis, so the rows made from it come out in ascending x. On a
  // numeric axis, "1" and "1.0" fall on the same key and compete for one point.
  std::map<double, int> best_at;
  for (int i = 0; i < static_cast<int>(r.runs.size()); ++i) {
    const run_result& run = r.runs[i];
    if (run.corpus != corpus || !run.has_total) continue;
    double x = 0;
    if (numeric) {
      is_number(run.values[k], x);
    } else {
      // Positions count from 1 in order of first use: with the values "low" and "high", a run with
      // "high" stands at 2. The note under the chart numbers the labels in the same way.
      x = static_cast<double>(std::find(labels.begin(), labels.end(), run.values[k]) -
                              labels.begin() + 1);
    }
    auto at = best_at.find(x);
    // Runs that differ only in other keywords meet at the same x; the one that ranks first is
    // kept.
    if (at == best_at.end() || ranks_before(run, r.runs[at->second])) best_at[x] = i;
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
  // Reached when none of the corpus's runs has a total; an empty chart would have no extent to
  // scale its axes from.
  if (best_at.empty()) {
    out += "<p class=\"note\">No run of these values produced a grammar.</p>\n";
    return;
  }
  // The chart reads a plot file's rows: the keyword's value stands in the
  // New pattern's column, and the other columns are the sizes of the run
  // chosen at that value. The axes are scaled from each column's extent,
  // which a plot file's reader keeps and is set here as the rows are made.
  std::deque<std::string> texts;
  view::plot_data data;
  data.header_ok = true;
  for (const auto& [x, i] : best_at) {
    const run_result& run = r.runs[i];
    view::plot_row row;
    // Columns not filled below stay NaN and so count as having no value.
    row.value.fill(std::numeric_limits<double>::quiet_NaN());
    // Growing a deque at its end leaves its elements where they are, so a row's text may refer to
    // them while later rows are made. texts has to outlive the call that draws the chart.
    texts.push_back(run.values[k]);
    row.text[view::kNewPattern] = texts.back();
    row.value[view::kNewPattern] = x;
    extend(data, view::kNewPattern, x);
    for (const auto& [column, text] :
         {std::pair{view::kBestG, &run.g}, std::pair{view::kBestE, &run.e},
          std::pair{view::kBestTotal, &run.total}, std::pair{view::kNaiveTotal, &run.naive_total},
          std::pair{view::kRawG, &run.raw_g}}) {
      texts.push_back(*text);
      row.text[column] = texts.back();
      double v = 0;
      // A size that is missing, not a number or too large keeps its text, but its value stays NaN
      // and it does not stretch the axis.
      if (is_number(*text, v) && std::fabs(v) <= view::kLargestValue) {
        row.value[column] = v;
        extend(data, column, v);
      }
    }
    data.rows.push_back(row);
  }
  data.row_count = static_cast<long long>(data.rows.size());
  view::chart_labels chart;
  // The number differs for every chart on the page, which keeps the element ids unique.
  chart.id = "chart-title-" + std::to_string(number);
  chart.title = "Sizes of the best grammars against " + keyword + ", in bits";
  chart.x_axis = keyword;
  view::append_plot_chart(out, data, chart);
  out +=
      "<p class=\"note\">At each value, the run with the largest saving against the naive "
      "grammar of the same New patterns";
  // Without this key the reader would see bare positions; it reads, for example, "1 = low, 2 =
  // high".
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

void append_charts(std::string& out, const results& r) {
  // Without swept keywords the whole section is left out, heading included.
  if (r.keywords.empty()) return;
  const std::vector<std::string> corpora = corpora_of(r);
  out += "<section id=\"charts\">\n<h2>Sizes against each swept parameter</h2>\n";
  // Counts on across the corpora and is not reset: with two corpora and three keywords, the second
  // corpus has charts 4 to 6.
  int number = 0;
  for (const std::string& corpus : corpora) {
    for (std::size_t k = 0; k < r.keywords.size(); ++k) {
      append_keyword_chart(out, r, corpus, corpora.size() > 1, k, ++number);
    }
  }
  out += "</section>\n";
}

void append_best_grammar(std::string& out, const results& r,
                         const std::vector<corpus_best>& bests) {
  out += "<section id=\"grammar\">\n<h2>The best run's grammar</h2>\n";
  for (const corpus_best& b : bests) {
    if (bests.size() > 1) {
      out += "<h3>";
      view::append_escaped(out, b.corpus);
      out += "</h3>\n";
    }
    // The index is tested first, so r.runs is not read at -1. A best run whose grammar is empty
    // gets the same note.
    if (b.index < 0 || r.runs[b.index].best_grammar.empty()) {
      out += "<p class=\"note\">No best run with a grammar.</p>\n";
      continue;
    }
    const run_result& run = r.runs[b.index];
    out += "<p>";
    append_link_to(out, run.page, run.name);
    out += ": its best grammar after clean-up, ";
    view::append_escaped(out, run.best_grammar_heading);
    out += ", one pattern a line.</p>\n<pre>";
    for (const std::string& pattern : run.best_grammar) {
      view::append_escaped(out, pattern);
      out += '\n';
    }
    out += "</pre>\n";
  }
  out += "</section>\n";
}

// Groups the runs that are not "ok" by their exact ending text, in the order in which each text
// first appears, so one cause shared by many runs is shown once with links to all of them.
void append_failures(std::string& out, const results& r) {
  std::vector<std::pair<std::string, std::vector<int>>> groups;
  for (int i = 0; i < static_cast<int>(r.runs.size()); ++i) {
    const run_result& run = r.runs[i];
    if (run.status == "ok") continue;
    auto g = std::find_if(groups.begin(), groups.end(),
                          [&](const auto& group) { return group.first == run.ending; });
    if (g == groups.end()) {
      groups.push_back({run.ending, {}});
      // push_back may move the groups and invalidate g, so it is set again to the new last
      // element.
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

// Gives the indexes of the runs corpus by corpus, in the order of corpora_of, with each corpus
// sorted by ranks_before. For runs of corpora A, B, A, the indexes 0 and 2 come first in ranked
// order, then 1.
std::vector<int> page_order(const results& r) {
  std::vector<int> order;
  for (const std::string& corpus : corpora_of(r)) {
    // Marks where this corpus starts, so that the sort leaves the groups already placed alone.
    const std::size_t first = order.size();
    for (int i = 0; i < static_cast<int>(r.runs.size()); ++i) {
      if (r.runs[i].corpus == corpus) order.push_back(i);
    }
    // The stable sort keeps runs that rank equally in the order of r.runs, so the page does not
    // vary between renderings.
    std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(first), order.end(),
                     [&](int a, int b) { return ranks_before(r.runs[a], r.runs[b]); });
  }
  return order;
}

std::string render_index(const results& r, std::string_view title) {
  const std::vector<corpus_best> bests = best_runs(r);
  // The policy in this head allows inline styles and nothing else. A script, an image file or an
  // outside style sheet added to the page would not load unless the policy is changed too.
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'\">\n"
      "<meta name=\"generator\" content=\"novric-sweep\">\n<title>NOVRIC sweep: ";
  view::append_escaped(out, title);
  out += "</title>\n";
  out += view::page_style();
  // Placed after the viewer's style so that, between rules of equal weight, the ones of this page
  // win.
  out += kStyle;
  out += "</head>\n<body>\n<header class=\"top\">\n<h1>NOVRIC sweep</h1>\n<p>";
  view::append_escaped(out, title);
  out += "</p>\n</header>\n<main>\n";
  // These sections get the same bests list, so the run named in the summary is the one marked in
  // the table and shown with its grammar.
  append_summary(out, r, bests);
  append_table(out, r, bests);
  append_charts(out, r);
  append_best_grammar(out, r, bests);
  append_failures(out, r);
  out += "</main>\n</body>\n</html>\n";
  return out;
}

}  // namespace sweep
