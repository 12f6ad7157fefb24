#include "sweep/run_result.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "view/best_grammar.h"
#include "view/plot_file.h"
#include "view/report_sections.h"
#include "view/summary.h"
#include "view/text_scan.h"
#include "view/verdict.h"

namespace sweep {
namespace {

std::string fixed(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

// The paragraphs of text that begin with prefix.
std::vector<std::string_view> paragraphs_with(std::string_view text, std::string_view prefix) {
  std::vector<std::string_view> found;
  std::size_t at = 0;
  for (std::string_view p = view::next_paragraph(text, at); !p.empty();
       p = view::next_paragraph(text, at)) {
    if (view::starts_with(p, prefix)) found.push_back(p);
  }
  return found;
}

// The number of pattern paragraphs ("IDn: (...)") in the created basic and
// abstract patterns' listings.
long created_patterns(std::string_view text) {
  long count = 0;
  bool counting = false;
  std::size_t at = 0;
  for (std::string_view p = view::next_paragraph(text, at); !p.empty();
       p = view::next_paragraph(text, at)) {
    if (p == "Created basic patterns:" || p == "Created abstract patterns:") {
      counting = true;
    } else if (p.back() == ':' && !view::starts_with(p, "ID")) {
      counting = false;
    } else if (counting && view::starts_with(p, "ID")) {
      ++count;
    }
  }
  return count;
}

// The "Class IDn:" headings of a classes listing.
std::set<std::string_view> class_headings(std::string_view text) {
  std::set<std::string_view> out;
  for (std::string_view p : paragraphs_with(text, "Class ID")) out.insert(p);
  return out;
}

void read_figures(std::string_view plot, run_result& out) {
  const view::plot_data data = view::read_plot(plot);
  if (data.rows.empty()) return;
  const view::plot_row& last = data.rows.back();
  out.g = last.text[view::kBestG];
  out.e = last.text[view::kBestE];
  out.total = last.text[view::kBestTotal];
  out.naive_total = last.text[view::kNaiveTotal];
  out.raw_g = last.text[view::kRawG];
  const double best = last.value[view::kBestTotal];
  const double naive = last.value[view::kNaiveTotal];
  if (std::isfinite(best)) {
    out.has_total = true;
    out.total_value = best;
  }
  if (std::isfinite(best) && std::isfinite(naive)) {
    out.saving_bits = fixed(naive - best);
    out.saving_percent = saving_percent_text(naive - best, naive);
  }
}

double number_or_nan(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0' ? value : std::nan("");
}

}  // namespace

std::string saving_percent_text(double saving, double naive) {
  if (!std::isfinite(saving) || !std::isfinite(naive) || !(naive > 0)) return "";
  std::string text = fixed(100 * saving / naive);
  return text == "-0.00" ? "0.00" : text;
}

std::string one_line(std::string_view text) {
  std::string out;
  bool blank = false;
  for (unsigned char c : text) {
    if (c <= ' ' || c == 0x7f) {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += static_cast<char>(c);
  }
  return out;
}

namespace {

// Everything of read_result but the saving as a number.
run_result read_run(bool has_report, std::string_view report, bool has_plot, std::string_view plot,
                    const run_status& status) {
  run_result out;
  out.wall_seconds = status.wall_seconds;
  out.peak_kb = status.peak_kb;
  const view::split_report split = view::split_into_sections(has_report ? report : "");
  const bool report_ok = has_report && split.is_report;
  const view::summary facts = view::summarize(report_ok ? report : "");

  if (!status.known && !has_report) {
    out.status = "not run";
    out.ending = "no report";
    return out;
  }
  if (was_interrupted(status) || (!status.known && report_ok && facts.end.interrupted)) {
    out.status = "interrupted";
  } else if (status.known) {
    out.status = status.exited && status.code == 0 ? "ok" : "failed";
  } else {
    out.status = report_ok && facts.end.completed ? "ok" : "failed";
  }
  if (report_ok && facts.end.interrupted) {
    out.ending = one_line(facts.end.message);
  } else if (status.known && !status.exited) {
    out.ending = "killed by signal " + std::to_string(status.code);
  } else if (!has_report || report.empty()) {
    out.ending = "no report";
  } else if (!report_ok) {
    out.ending = "not a NOVRIC report";
  } else if (facts.end.completed) {
    out.ending = facts.has_best_grammar ? "grammar" : "no grammar";
  } else if (facts.end.cut_off) {
    out.ending = "report cut off";
  } else {
    out.ending = one_line(facts.end.message);
    if (out.ending == "No grammar produced in repeat_cpas().") out.ending = "no grammar";
  }
  if (status.known && status.exited && status.code != 0 && facts.end.completed) {
    out.ending += " (exit status " + std::to_string(status.code) + ")";
  }

  if (has_plot) read_figures(plot, out);
  if (!report_ok) return out;
  // A best grammar that explains only the New patterns after a restart of
  // the beam is compared with the naive grammar of those patterns.
  const view::plot_data plot_rows = view::read_plot(has_plot ? plot : "");
  const view::verdict v = view::judge(facts, has_plot ? &plot_rows : nullptr);
  if (v.last_explained > 0) {
    out.explained = std::to_string(v.first_explained) + "-" + std::to_string(v.last_explained);
  }
  if (v.has_naive && v.kind != view::outcome::no_grammar) {
    out.naive_total = v.naive_score;
    out.saving_bits = v.difference;
    // The verdict gives the per cent only when the best grammar is the
    // smaller; a naive grammar that is best saves nothing, which is 0.00.
    out.saving_percent = !v.percent.empty() ? v.percent
                                            : saving_percent_text(number_or_nan(v.difference),
                                                                  number_or_nan(v.naive_score));
  }
  out.input_file = facts.input_file;
  for (const view::parameter& p : facts.parameters) {
    out.parameters.emplace_back(std::string(p.name), std::string(p.value));
  }
  view::grammar_listing best;
  if (view::read_best_grammar(report, split, best)) {
    out.best_grammar = best.patterns;
    out.best_grammar_heading = "Grammar ID" + std::string(best.id) +
                               ", G = " + std::string(best.g) + ", E = " + std::string(best.e) +
                               ", score = " + std::string(best.score);
  }

  std::set<std::string_view> corpus_classes;
  bool has_created = false;
  for (const view::section& s : split.sections) {
    const std::string_view text = view::section_text(report, s);
    if (s.kind == view::section_kind::created) {
      has_created = true;
      out.patterns_learned = std::max(0L, out.patterns_learned) + created_patterns(text);
    } else if (s.kind == view::section_kind::classes) {
      for (std::string_view c : class_headings(text)) corpus_classes.insert(c);
    } else if (s.kind == view::section_kind::learned_classes) {
      out.classes_learned = 0;
      for (std::string_view c : class_headings(text)) {
        if (corpus_classes.count(c) == 0) ++out.classes_learned;
      }
    }
  }
  if (has_created && out.classes_learned < 0) out.classes_learned = 0;
  return out;
}

}  // namespace

run_result read_result(bool has_report, std::string_view report, bool has_plot,
                       std::string_view plot, const run_status& status) {
  run_result out = read_run(has_report, report, has_plot, plot, status);
  const double saving = number_or_nan(out.saving_percent);
  out.has_saving = std::isfinite(saving);
  if (out.has_saving) out.saving_value = saving;
  return out;
}

}  // namespace sweep
