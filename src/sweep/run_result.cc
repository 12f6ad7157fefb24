#include "sweep/run_result.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>

#include "view/best_grammar.h"
#include "view/line_reader.h"
#include "view/plot_file.h"
#include "view/report_sections.h"
#include "view/result_file.h"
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

// Class headings kept of one listing of classes; a listing of more makes
// the number of classes learned unknown.
constexpr std::size_t kMostClasses = 100000;
// The most bytes read of the section that lists the best grammar.
constexpr std::size_t kMostGrammarBytes = std::size_t{1} << 20;

// The key of a class heading paragraph ("Class IDn:").
std::string class_key(const view::paragraph& p) {
  return p.one_short_line ? p.head : p.head + "\n...";
}

// Counts the pattern paragraphs ("IDn: (...)") of the created basic and
// abstract patterns' listings.
class created_counter {
 public:
  void take(const view::paragraph& p) {
    if (p.one_short_line &&
        (p.head == "Created basic patterns:" || p.head == "Created abstract patterns:")) {
      counting_ = true;
    } else if (p.last == ':' && !view::starts_with(p.head, "ID")) {
      counting_ = false;
    } else if (counting_ && view::starts_with(p.head, "ID")) {
      ++count_;
    }
  }
  long count() const { return count_; }

 private:
  bool counting_ = false;
  long count_ = 0;
};

// The class headings of a listing of classes; false when it holds more
// than kMostClasses.
bool read_class_headings(const view::byte_source& report, const view::section& s,
                         std::set<std::string>& out) {
  out.clear();
  bool all = true;
  view::for_each_paragraph(report, s, [&](const view::paragraph& p) {
    if (!all || !view::starts_with(p.head, "Class ID")) return;
    out.insert(class_key(p));
    if (out.size() > kMostClasses) all = false;
  });
  return all;
}

// The figures of the plot file's last line, which the viewer takes for the
// report's best grammar.
void read_figures(const view::plot_data& data, run_result& out) {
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
  // Unsigned, because bytes from 0x80 up, as in UTF-8 text, could otherwise be negative and count
  // as blanks.
  for (unsigned char c : text) {
    if (c <= ' ' || c == 0x7f) {
      // The blank is only noted here and written before the next visible byte, so blanks at either
      // end vanish and a run of them becomes one.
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

// What one pass over a report gathers besides the viewer's summary.
struct report_facts {
  view::summary facts;
  std::optional<view::section> renamed, final_set;  // the first of each
  std::set<std::string> corpus_classes;
  bool corpus_classes_known = true;
  bool has_created = false;
  long patterns_learned = -1;
  long classes_learned = -1;
};

report_facts scan_report(const view::byte_source& report) {
  report_facts r;
  view::summary_reader reader(report);
  const view::report_end end = view::scan_sections(report, "report", [&](const view::section& s) {
    reader.take(s, true);
    if (s.kind == view::section_kind::renamed && !r.renamed) r.renamed = s;
    if (s.kind == view::section_kind::final_grammars && !r.final_set) r.final_set = s;
    if (s.kind == view::section_kind::created) {
      r.has_created = true;
      created_counter counter;
      view::for_each_paragraph(report, s, [&](const view::paragraph& p) { counter.take(p); });
      r.patterns_learned = std::max(0L, r.patterns_learned) + counter.count();
    } else if (s.kind == view::section_kind::classes) {
      std::set<std::string> headings;
      r.corpus_classes_known = read_class_headings(report, s, headings) && r.corpus_classes_known;
      if (r.corpus_classes_known) r.corpus_classes.insert(headings.begin(), headings.end());
      if (r.corpus_classes.size() > kMostClasses) r.corpus_classes_known = false;
      if (!r.corpus_classes_known) r.corpus_classes.clear();
    } else if (s.kind == view::section_kind::learned_classes) {
      std::set<std::string> headings;
      r.classes_learned = -1;
      if (read_class_headings(report, s, headings) && r.corpus_classes_known) {
        r.classes_learned = 0;
        for (const std::string& c : headings) r.classes_learned += r.corpus_classes.count(c) == 0;
      }
    }
  });
  r.facts = reader.finish(end);
  if (r.has_created && r.classes_learned < 0 && r.corpus_classes_known) r.classes_learned = 0;
  return r;
}

// The first grammar listed in the section, read from its first bytes.
bool read_grammar_of(const view::byte_source& report, const std::optional<view::section>& s,
                     run_result& out) {
  if (!s) return false;
  std::string text(std::min(s->end - s->begin, kMostGrammarBytes), '\0');
  text.resize(report.read_at(s->begin, text.data(), text.size()));
  view::grammar_listing best;
  if (!view::read_first_grammar(text, best)) return false;
  out.best_grammar = best.patterns;
  out.best_grammar_heading = "Grammar ID" + std::string(best.id) + ", G = " + std::string(best.g) +
                             ", E = " + std::string(best.e) +
                             ", score = " + std::string(best.score);
  return true;
}

// A number within the viewer's range, or NaN.
double drawable_or_nan(const std::string& text) {
  const double value = number_or_nan(text);
  return std::fabs(value) <= view::kLargestValue ? value : std::nan("");
}

// Takes the figures and the end of a result file of a run that ended;
// false, leaving out as it is, for a file that is not one.
bool take_result_file(const view::byte_source& file, run_result& out) {
  view::result_facts r;
  try {
    r = view::read_result_file(file, "result");
  } catch (const view::input_error&) {
    return false;
  }
  if (r.status != "complete" && r.status != "fatal" && r.status != "write failed" &&
      r.status != "interrupted") {
    return false;
  }
  const auto figure = [](double value) { return std::isfinite(value) ? fixed(value) : ""; };
  out.g = out.e = out.total = out.naive_total = out.saving_bits = out.saving_percent = "";
  out.explained = "";
  out.has_total = false;
  if (r.has_best) {
    out.g = figure(r.best_g);
    out.e = figure(r.best_e);
    out.total = figure(r.best_total);
    out.has_total = std::isfinite(r.best_total);
    if (out.has_total) out.total_value = r.best_total;
    out.naive_total = figure(r.naive_total);
    if (std::isfinite(r.best_total) && std::isfinite(r.naive_total)) {
      out.saving_bits = fixed(r.naive_total - r.best_total);
      out.saving_percent = saving_percent_text(r.naive_total - r.best_total, r.naive_total);
    }
    if (r.last_explained > 0) {
      out.explained = std::to_string(r.first_explained) + "-" + std::to_string(r.last_explained);
    }
  }
  // The ending as the report's reading gives it; an exit status that does
  // not fit a complete run stays noted.
  const std::string noted = out.ending.find(" (exit status ") != std::string::npos
                                ? out.ending.substr(out.ending.find(" (exit status "))
                                : "";
  if (r.status == "complete") {
    out.ending = (r.has_best ? "grammar" : "no grammar") + noted;
  } else if (r.status == "interrupted") {
    out.ending = one_line("Run interrupted " + r.message + ".");
  } else {
    out.ending = one_line(r.message);
    if (out.ending == "No grammar produced in repeat_cpas().") out.ending = "no grammar";
  }
  return true;
}

// Everything of read_result but the saving as a number.
run_result read_run(const view::byte_source* report, const view::byte_source* plot,
                    const run_status& status, const view::byte_source* result) {
  run_result out;
  out.wall_seconds = status.wall_seconds;
  out.peak_kb = status.peak_kb;
  if (!status.known && report == nullptr) {
    out.status = "not run";
    out.ending = "no report";
    return out;
  }
  std::string start(report != nullptr ? std::min<std::size_t>(report->size(), 64) : 0, '\0');
  bool report_ok = false;
  std::string unreadable;  // why a report that begins as one cannot be read
  report_facts r;
  try {
    if (report != nullptr) start.resize(report->read_at(0, start.data(), start.size()));
    report_ok = report != nullptr && view::begins_as_report(start);
    if (report_ok) r = scan_report(*report);
  } catch (const view::input_error& e) {
    report_ok = false;
    unreadable = one_line(e.what());
  }
  const view::summary& facts = r.facts;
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
  } else if (report == nullptr || report->size() == 0) {
    out.ending = "no report";
  } else if (!unreadable.empty()) {
    out.ending = unreadable;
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
  if (!report_ok) return out;

  view::plot_data plot_rows;
  bool has_plot = plot != nullptr;
  try {
    if (has_plot) plot_rows = view::read_plot(*plot, "plot");
  } catch (const view::input_error&) {
    has_plot = false;
  }
  const view::verdict v = view::judge(facts, has_plot ? &plot_rows : nullptr);
  // The viewer's rule: the plot file's figures are the run's only when its
  // last line is the report's best grammar (the same New pattern, the same
  // G + E); else the sizes are the report's own.
  const bool plot_used = has_plot && !plot_rows.rows.empty() && !v.plot_mismatch &&
                         v.kind != view::outcome::unfinished && v.kind != view::outcome::no_grammar;
  if (plot_used) {
    read_figures(plot_rows, out);
  } else if (facts.end.completed && facts.has_best_grammar) {
    out.g = facts.best_grammar.g;
    out.e = facts.best_grammar.e;
    out.total = facts.best_grammar.score;
    const double total = drawable_or_nan(out.total);
    out.has_total = std::isfinite(total);
    if (out.has_total) out.total_value = total;
  }
  // A best grammar that explains only the New patterns after a restart of
  // the beam is compared with the naive grammar of those patterns.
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
  if (!read_grammar_of(*report, r.renamed, out)) read_grammar_of(*report, r.final_set, out);
  out.patterns_learned = r.patterns_learned;
  out.classes_learned = r.classes_learned;
  // A run killed by a signal keeps that ending.
  if (result != nullptr && !(status.known && !status.exited)) take_result_file(*result, out);
  return out;
}

}  // namespace

run_result read_result(const view::byte_source* report, const view::byte_source* plot,
                       const run_status& status) {
  return read_result(report, plot, status, nullptr);
}

run_result read_result(const view::byte_source* report, const view::byte_source* plot,
                       const run_status& status, const view::byte_source* result) {
  run_result out = read_run(report, plot, status, result);
  const double saving = number_or_nan(out.saving_percent);
  out.has_saving = std::isfinite(saving);
  if (out.has_saving) out.saving_value = saving;
  return out;
}

run_result read_result(bool has_report, std::string_view report, bool has_plot,
                       std::string_view plot, const run_status& status, bool has_result,
                       std::string_view result) {
  const view::memory_source report_text(report);
  const view::memory_source plot_text(plot);
  const view::memory_source result_text(result);
  return read_result(has_report ? &report_text : nullptr, has_plot ? &plot_text : nullptr, status,
                     has_result ? &result_text : nullptr);
}

}  // namespace sweep
