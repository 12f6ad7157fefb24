/*
 * Puts a run's outcome into words for the user. The warning about long New patterns needs only
 * their lengths and goes out at once through warn(); the grammar warning and the closing line are
 * built from a grammar_outcome and returned as text. A grammar warning states what happened, then
 * appends the causes found in the outcome and the parameters, each led by a semicolon. Pattern
 * numbers count from 1 in the order of the New group's children.
 */
#include "run/run_notes.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/number_list.h"
#include "base/run_state.h"
#include "base/warnings.h"
#include "common/verdict_words.h"
#include "model/group.h"
#include "model/printing.h"
#include "model/sequence.h"
#include "model/symbol.h"

namespace {

// Two scores that print alike with "%.2f" count as equal.
constexpr double kScoreTolerance = 0.005;

// Walks the children from the start on every call. A number below 1 or past the last pattern gives
// null, which the caller must test.
sequence* pattern_at(group* patterns, int number) {
  int k = 0;
  for (sequence* pattern : patterns->children<sequence>())
    if (++k == number) return pattern;
  return nullptr;
}

std::string window_size_text(int window_size) {
  return window_size < 1 ? std::string("WINDOW_SIZE left out (0)")
                         : "WINDOW_SIZE " + std::to_string(window_size);
}

// "New pattern 9" or "New patterns 3, 5 and 9".
std::string new_patterns_text(const std::vector<int>& numbers) {
  std::vector<long> list(numbers.begin(), numbers.end());
  return std::string(numbers.size() == 1 ? "New pattern " : "New patterns ") + number_list(list);
}

// "New pattern 5" or "New patterns 1 to 5".
std::string explained_text(const grammar_outcome& o) {
  return verdict_words::explained(o.first_explained, o.last_explained);
}

// value as "%.2f" prints it.
std::string fixed(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// The New patterns among numbers that are longer than a window.
std::vector<int> longer_than_window(group* new_patterns, const std::vector<int>& numbers,
                                    int window_size) {
  std::vector<int> longer;
  for (int n : numbers) {
    sequence* p = pattern_at(new_patterns, n);
    // The same limit as in warn_of_long_patterns(): with a window size of 5 a window holds 6
    // symbols, so a pattern of 6 fits and one of 7 is kept.
    if (p != nullptr && p->child_count() - 1 > window_size) longer.push_back(n);
  }
  return longer;
}

// Why New patterns got no full alignment, where the run shows a cause.
std::string causes(const grammar_outcome& o, group* new_patterns, int window_size,
                   double cost_factor, int hit_structure_rows) {
  std::string text;
  std::vector<int> longer = longer_than_window(new_patterns, o.unexplained, window_size);
  if (!longer.empty())
    text += "; " + new_patterns_text(longer) + (longer.size() == 1 ? " is" : " are") +
            " longer than a window (" + window_size_text(window_size) +
            "): set WINDOW_SIZE at or above the length of the longest New pattern";
  std::vector<int> purged;
  long purges = 0;
  for (int n : o.unexplained) {
    // Entry 0 belongs to New pattern 1. A number past the end of the list is passed over like one
    // without purges.
    const std::size_t at = static_cast<std::size_t>(n - 1);
    if (at >= o.purges.size() || o.purges[at] == 0) continue;
    // A pattern already put down to the window size is not put down to purges as well, and its
    // purges stay out of the total.
    if (std::find(longer.begin(), longer.end(), n) != longer.end()) continue;
    purged.push_back(n);
    purges += o.purges[at];
  }
  // The suggested value is ten times the present one but at least 100000: 5000 rows give 100000,
  // and 20000 give 200000.
  if (!purged.empty())
    text += "; the hit structure was purged " + std::to_string(purges) +
            (purges == 1 ? " time" : " times") + " in the re-parse of " +
            new_patterns_text(purged) + " (HIT_STRUCTURE_ROWS " +
            std::to_string(hit_structure_rows) +
            "), which can throw away even a match with its own stored copy: raise "
            "HIT_STRUCTURE_ROWS, such as to " +
            std::to_string(std::max(100000, hit_structure_rows * 10));
  if (cost_factor == 0.0 && !o.unexplained.empty())
    text += "; COST_FACTOR is 0, so matching saves no bits and no alignment forms (try 10)";
  return text;
}

// "every grammar of New pattern 1 was discarded because ...".
std::string discarded_text(const std::vector<int>& discarded, int grammar_limit) {
  return "every grammar of " + new_patterns_text(discarded) + " was discarded" +
         (grammar_limit <= 0 ? " because GRAMMAR_LIMIT is 0 (try 20)"
                             : " because its G + E reached 1000000000, the most a grammar may "
                               "score");
}

// "New pattern 2 got no full alignment in the re-parse, and the beam of
// grammars starts again after it".
std::string unexplained_text(const std::vector<int>& unexplained) {
  return new_patterns_text(unexplained) + verdict_words::kBeamStartsAgain +
         (unexplained.size() == 1 ? "it" : "each");
}

}  // namespace

void warn_of_long_patterns(group* new_patterns, int window_size) {
  std::vector<int> longer;
  int longest = 0;
  int k = 0;
  sequence* first = nullptr;
  for (sequence* pattern : new_patterns->children<sequence>()) {
    ++k;
    const int symbols = pattern->child_count();
    if (symbols - 1 <= window_size) continue;  // a window holds WINDOW_SIZE + 1 symbols
    if (first == nullptr) first = pattern;
    longer.push_back(k);
    if (symbols > longest) longest = symbols;
  }
  if (longer.empty()) return;
  // Raised once for the whole warning, however many patterns are long.
  ++g_run.strict_warnings;
  if (longer.size() == 1) {
    // With a single long pattern, longest is that pattern's own symbol count.
    warn(
        "novric: warning: New pattern %d %s has %d symbols; with %s it is searched in "
        "windows and cannot get a full alignment: set WINDOW_SIZE to %d or more\n",
        longer[0], pattern_start(first).c_str(), longest, window_size_text(window_size).c_str(),
        longest);
    return;
  }
  warn(
      "novric: warning: %s have up to %d symbols; with %s they are searched in windows "
      "and cannot get a full alignment: set WINDOW_SIZE to %d or more\n",
      new_patterns_text(longer).c_str(), longest, window_size_text(window_size).c_str(), longest);
}

std::string missing_grammar_warning(const grammar_outcome& o, group* new_patterns,
                                    const parameter_values& params) {
  const int window_size = params.WINDOW_SIZE;
  const int grammar_limit = params.GRAMMAR_LIMIT;
  // With no New patterns there is nothing for causes() to look into, so this case returns before
  // it is called.
  if (o.new_patterns == 0) {
    return std::string("novric: warning: ") + verdict_words::kNoGrammar +
           ": New holds no patterns (the corpus text is [ [New patterns] [Old patterns] ])";
  }
  const std::string why =
      causes(o, new_patterns, window_size, params.COST_FACTOR, params.HIT_STRUCTURE_ROWS);
  if (!o.has_best) {
    std::string seen;
    // This relies on ascending lists, where back() is the highest number. With 5 New patterns of
    // which 2 and 5 are unexplained, the text names pattern 5 and then lists both; with only 2
    // unexplained, this branch is not taken.
    if (!o.unexplained.empty() && o.unexplained.back() == o.new_patterns) {
      seen = "New pattern " + std::to_string(o.new_patterns) + verdict_words::kLastUnexplained +
             ", and a grammar explains only the New patterns after the last such one";
      if (o.unexplained.size() > 1)
        seen += " (New patterns without one: " +
                number_list(std::vector<long>(o.unexplained.begin(), o.unexplained.end())) + ")";
    } else if (!o.discarded.empty() && o.discarded.back() == o.new_patterns) {
      seen = discarded_text(o.discarded, grammar_limit);
    } else {
      seen = verdict_words::kEmptyBeam;
    }
    return std::string("novric: warning: ") + verdict_words::kNoGrammar + ": " + seen + why;
  }
  // A best grammar that explains from New pattern 1 on needs no warning, and the empty string says
  // so; a start at 3 goes on to the warning below.
  if (o.first_explained <= 1) return std::string();
  std::string seen;
  // Both reasons can hold in one run; the discarded patterns then follow the unexplained ones
  // after a semicolon.
  if (!o.unexplained.empty()) seen = unexplained_text(o.unexplained);
  if (!o.discarded.empty())
    seen += (seen.empty() ? "" : "; ") + discarded_text(o.discarded, grammar_limit) +
            ", and the beam started again";
  return "novric: warning: " + verdict_words::explains_only(explained_text(o), o.new_patterns) +
         seen + why;
}

std::string summary_line(const grammar_outcome& o, const std::string& report_path) {
  std::string said;
  // The text points back to the line of missing_grammar_warning(), so that line has to be shown
  // first.
  if (!o.has_best) {
    said = std::string(verdict_words::kNoGrammar) + " (see the warning above)";
  } else if (o.best_score < o.naive_score - kScoreTolerance) {
    // The saving is relative to the naive score: 200 against a best of 150 gives 25.00 percent. A
    // lower score is better, and a lead smaller than the tolerance takes the branch below as a
    // tie.
    const double saving = (o.naive_score - o.best_score) / o.naive_score * 100.0;
    said = verdict_words::learned(explained_text(o), fixed(o.best_score), fixed(o.naive_score),
                                  fixed(saving));
  } else {
    said = verdict_words::naive_best(fixed(o.naive_score), explained_text(o));
  }
  return "novric: done: " + said + "; report: " + report_path + "\n";
}
