/*
 * Turns the facts of a report, and a plot file if there is one, into an outcome with its sentence,
 * warning and naive scores. judge first settles runs that did not complete or have no best
 * grammar, then fixes the range of New patterns that grammar explains. The range decides where a
 * fair naive grammar comes from: the report when it starts at 1, else differences of plot columns.
 * compare then picks the winner. The warning and the comparison both read the range, so it has to
 * be final before either is made.
 */
#include "view/verdict.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/verdict_words.h"

namespace view {
namespace {

// Two scores of the report, each printed with "%.2f", that differ by no
// more than this count as equal.
constexpr double kReportTolerance = 0.005;
// The same for a naive score that is the difference of two printed sums:
// it may be off by one more rounding.
constexpr double kPlotTolerance = 0.015;

// The number text spells, or NaN.
double number_of(std::string_view text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be a number: "12.5x" and an empty text both give NaN. The words "inf" and
  // "nan" do parse, which is why compare tests for finite values afterwards.
  if (text.empty() || error != std::errc() || stop != end) return std::nan("");
  return value;
}

std::string fixed(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

std::string count_of(long long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The plot file's last line is the report's best grammar: the same New
// pattern and the same G + E.
bool plot_matches(const summary& facts, const plot_data& plot, long long last) {
  // Without this test, back() on an empty list would be undefined.
  if (plot.rows.empty()) return false;
  const plot_row& row = plot.rows.back();
  // The scores are compared as printed text, so no tolerance is needed, but both files must print
  // the same digits.
  return row.value[kNewPattern] == static_cast<double>(last) &&
         row.text[kBestTotal] == facts.best_grammar.score;
}

// Gives the most specific reason the facts support, and ends the sentence with a bare "." when the
// report counts New patterns but the beam facts have none.
void judge_no_grammar(const summary& facts, verdict& v) {
  v.kind = outcome::no_grammar;
  v.sentence = std::string("The run completed; ") + verdict_words::kNoGrammar;
  const beam_facts& beam = facts.beam;
  if (beam.new_patterns == 0) {
    v.sentence += facts.pattern_count == 0 ? ": New holds no patterns." : ".";
  } else if (beam.last_unexplained == beam.new_patterns) {
    v.sentence +=
        ": New pattern " + std::to_string(beam.new_patterns) + verdict_words::kLastUnexplained;
    // A count of 1 is the New pattern just named, so only a larger one adds anything.
    if (beam.unexplained > 1) {
      v.sentence += " (" + count_of(beam.unexplained, "New pattern", "New patterns") + " got none)";
    }
    v.sentence += ".";
  } else {
    v.sentence += std::string(": ") + verdict_words::kEmptyBeam + ".";
  }
}

// Why the best grammar explains only the New patterns from v.first_explained on.
void warn_of_restarts(const summary& facts, verdict& v) {
  // Needs the final range, with first_explained above 1. Up to two causes are joined into one
  // sentence: New patterns without a full alignment, and a later restart that only the plot file
  // reveals.
  const beam_facts& beam = facts.beam;
  v.warning = verdict_words::capitalized(verdict_words::explains_only(
      verdict_words::explained(v.first_explained, v.last_explained), v.new_patterns));
  if (beam.unexplained == 1) {
    v.warning += "New pattern " + std::to_string(beam.last_unexplained) +
                 verdict_words::kBeamStartsAgain + "it";
  } else if (beam.unexplained > 1) {
    v.warning += count_of(beam.unexplained, "New pattern", "New patterns") +
                 " got no full alignment in the re-parse (the first New pattern " +
                 std::to_string(beam.first_unexplained) + ", the last New pattern " +
                 std::to_string(beam.last_unexplained) +
                 "), and the beam of grammars starts again after each";
  }
  // With New pattern 3 the last unexplained, a range from 4 is accounted for already. If the plot
  // file moved the start to 7, the grammars of New pattern 6 must have been discarded, and this
  // clause says so.
  if (v.first_explained > beam.last_unexplained + 1) {
    v.warning += std::string(beam.unexplained > 0 ? "; " : "") + "every grammar of New pattern " +
                 std::to_string(v.first_explained - 1) +
                 " was discarded (GRAMMAR_LIMIT, or a G + E of 1000000000 or more), and the "
                 "beam started again";
  }
  v.warning += ".";
}

// The caller sets the range, naive_score and naive_from_plot first; the difference, percentage,
// outcome and sentence are filled in here.
void compare(const summary& facts, double tolerance, verdict& v) {
  const double best = number_of(facts.best_grammar.score);
  const double naive = number_of(v.naive_score);
  // Taking has_naive back keeps the summary from showing a comparison row with no difference in
  // it.
  if (!std::isfinite(best) || !std::isfinite(naive)) {
    v.kind = outcome::not_compared;
    v.has_naive = false;
    v.sentence = "The scores of the report cannot be read as numbers, so they are not compared.";
    return;
  }
  const std::string patterns = verdict_words::explained(v.first_explained, v.last_explained);
  v.difference = fixed(naive - best);
  // The tolerance decides near ties. For 100.00 against a naive 100.01, the report's 0.005 gives a
  // win, while the plot file's 0.015 counts them as level. Past this test naive is above best, so
  // for a best score of zero or more the division below is never by zero.
  if (best < naive - tolerance) {
    v.kind = outcome::learned;
    v.percent = fixed((naive - best) / naive * 100.0);
    v.sentence = verdict_words::as_sentence(
        verdict_words::learned(patterns, facts.best_grammar.score, v.naive_score, v.percent));
    return;
  }
  // A naive score from the plot file carries the rounding of its
  // differences; the report prints the best grammar's as the run has it.
  v.kind = outcome::naive_best;
  v.sentence = verdict_words::as_sentence(verdict_words::naive_best(
      v.naive_from_plot ? facts.best_grammar.score : v.naive_score, patterns));
}

}  // namespace

verdict judge(const summary& facts, const plot_data* plot) {
  verdict v;
  if (facts.end.interrupted) {
    v.kind = outcome::interrupted;
    v.sentence = facts.end.message;  // "Run interrupted by SIGINT in ... New patterns."
    return v;
  }
  // An unfinished run keeps the default outcome and an empty sentence; append_end does not use the
  // verdict for it.
  if (!facts.end.completed) return v;
  const beam_facts& beam = facts.beam;
  v.new_patterns = beam.new_patterns > 0 ? beam.new_patterns : facts.pattern_count;
  if (!facts.has_best_grammar || v.new_patterns == 0) {
    judge_no_grammar(facts, v);
    return v;
  }
  v.last_explained = v.new_patterns;
  // With New pattern 3 of 10 the last unexplained, the range is 4 to 10. If it were the last one
  // of all, the range would be empty, so it falls back to start at 1.
  v.first_explained = beam.last_unexplained < v.new_patterns ? beam.last_unexplained + 1 : 1;
  const bool use_plot = plot != nullptr && plot_matches(facts, *plot, v.last_explained);
  // A plot file without rows is not called a mismatch, since it has no last line to disagree with.
  v.plot_mismatch = plot != nullptr && !plot->rows.empty() && !use_plot;
  // A restart that the report does not name: every grammar was discarded.
  if (use_plot && plot->run_start > static_cast<double>(v.first_explained) &&
      plot->run_start <= static_cast<double>(v.last_explained)) {
    // The start only ever moves later, and stays within the range. A NaN fails both comparisons,
    // so it never reaches this cast.
    v.first_explained = static_cast<long long>(plot->run_start);
  }
  if (v.first_explained > 1) warn_of_restarts(facts, v);

  // The report's naive grammar counts from New pattern 1, so it is a fair rival only when the best
  // grammar does too.
  if (v.first_explained == 1 && facts.has_naive_grammar) {
    v.has_naive = true;
    v.naive_g = facts.naive_grammar.g;
    v.naive_e = facts.naive_grammar.e;
    v.naive_score = facts.naive_grammar.score;
    compare(facts, kReportTolerance, v);
    return v;
  }
  if (use_plot) {
    const plot_row& last = plot->rows.back();
    // The plot columns are running sums, so the sum before the range is taken off: 500.00 at the
    // end less 180.00 before it leaves 320.00. If any of the three results is not finite, the
    // function goes on to the outcome without a comparison.
    const auto naive = [&](plot_column c) { return last.value[c] - plot->before_run[c]; };
    if (std::isfinite(naive(kNaiveG)) && std::isfinite(naive(kNaiveE)) &&
        std::isfinite(naive(kNaiveTotal))) {
      v.has_naive = true;
      v.naive_from_plot = true;
      v.naive_g = fixed(naive(kNaiveG));
      v.naive_e = fixed(naive(kNaiveE));
      v.naive_score = fixed(naive(kNaiveTotal));
      compare(facts, kPlotTolerance, v);
      return v;
    }
  }
  v.kind = outcome::not_compared;
  v.sentence = "The best grammar of " +
               verdict_words::explained(v.first_explained, v.last_explained) + " has G + E " +
               facts.best_grammar.score;
  if (facts.has_naive_grammar) {
    v.sentence += "; the report's naive grammar (G + E " + facts.naive_grammar.score +
                  ") counts the New patterns before those too";
  }
  v.sentence +=
      ". The naive grammar of the same patterns is the difference of the plot file's naive "
      "columns: give the run's plot file to compare them.";
  return v;
}

}  // namespace view
