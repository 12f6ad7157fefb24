/*
 * Scores predictions against gold by counting matches. The segmentation and bracket scorers add up
 * counts over all utterances and leave the division to the methods of counts, so a long utterance
 * weighs more than a short one. They pair their lists by index and stop at the shortest, so the
 * caller must keep them in the same order. The class scorer instead maps each predicted class to a
 * gold class, gives each word one label and derives its figures from the table of the two.
 */
#include "eval/metrics.h"

#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace eval {
namespace {

std::optional<double> ratio(long part, long whole) {
  // With nothing to divide by the ratio is undefined, which is kept apart from a ratio of 0.
  if (whole == 0) return std::nullopt;
  return static_cast<double>(part) / static_cast<double>(whole);
}

// A word type as a key: each symbol's length, a colon and its bytes, so
// that no two symbol sequences share a key.
std::string type_key(const std::vector<std::string>& symbols, int start, int end) {
  // The symbols "ab", "c" give "2:ab1:c", while "a", "bc" give "1:a2:bc", though both spell "abc".
  std::string key;
  for (int i = start; i < end; ++i) {
    key += std::to_string(symbols[i].size());
    key += ':';
    key += symbols[i];
  }
  return key;
}

// The spans of an utterance of n symbols that count as brackets.
std::unordered_set<std::uint64_t> bracket_set(int n, const std::vector<span>& spans) {
  std::unordered_set<std::uint64_t> set;
  for (const span& s : spans) {
    // Drops spans of fewer than two symbols and the span of the whole utterance: with n = 3, {0,
    // 2} and {1, 3} count, {2, 3} and {0, 3} do not.
    if (s.end - s.start < 2 || (s.start == 0 && s.end == n)) continue;
    // Start in the upper 32 bits, end in the lower, so a span given twice is held once.
    set.insert(static_cast<std::uint64_t>(static_cast<std::uint32_t>(s.start)) << 32 |
               static_cast<std::uint32_t>(s.end));
  }
  return set;
}

// Entropy in nats of a distribution given by counts summing to total.
template <typename Map>
double entropy(const Map& counts, double total) {
  double h = 0;
  for (const auto& [key, n] : counts) {
    const double p = static_cast<double>(n) / total;
    // A share of 0 adds nothing, and 0 * log(0) would be NaN.
    if (p > 0) h -= p * std::log(p);
  }
  return h;
}

// The standard library has no hash for pairs. Multiplying the first number makes the order of the
// two matter.
struct pair_hash {
  std::size_t operator()(const std::pair<long, long>& p) const {
    return std::hash<long>()(p.first) * 1000003u ^ std::hash<long>()(p.second);
  }
};

}  // namespace

std::optional<double> counts::precision() const { return ratio(correct, predicted); }
std::optional<double> counts::recall() const { return ratio(correct, gold); }

// The harmonic mean: 2 correct of 4 predicted and 3 gold gives 0.5 and 0.667, so about 0.571. It
// is empty when either part is.
std::optional<double> counts::f_score() const {
  const std::optional<double> p = precision();
  const std::optional<double> r = recall();
  if (!p || !r) return std::nullopt;
  // Both are 0 when nothing is correct; the formula would then divide 0 by 0.
  if (*p + *r == 0) return 0.0;
  return 2 * *p * *r / (*p + *r);
}

segmentation_counts score_segmentation(const std::vector<segmented>& predicted,
                                       const std::vector<segmented>& gold) {
  segmentation_counts out;
  std::unordered_set<std::string> predicted_types;
  std::unordered_set<std::string> gold_types;
  for (std::size_t u = 0; u < predicted.size() && u < gold.size(); ++u) {
    const std::vector<int>& p = predicted[u].ends;
    const std::vector<int>& g = gold[u].ends;
    // The gold's symbols spell the predicted words too, so both lists of ends must refer to the
    // same symbols.
    const std::vector<std::string>& symbols = gold[u].symbols;
    // Boundaries: every end but the utterance's own.
    out.boundaries.predicted += p.empty() ? 0 : static_cast<long>(p.size()) - 1;
    out.boundaries.gold += g.empty() ? 0 : static_cast<long>(g.size()) - 1;
    out.tokens.predicted += static_cast<long>(p.size());
    out.tokens.gold += static_cast<long>(g.size());
    // Both lists ascend: walk them together. A token is right when its
    // start and its end are both the gold's edges of one word.
    std::size_t i = 0;
    std::size_t j = 0;
    int p_start = 0;
    int g_start = 0;
    // Predicted {3, 6, 10} against gold {3, 10}: the shared 3 is a right boundary and ends a right
    // token; at 10 the starts are 6 and 3, so that token is wrong.
    while (i < p.size() && j < g.size()) {
      if (p[i] == g[j]) {
        // A match on the last end of either list is not counted, as that end is the utterance's
        // own.
        if (i + 1 < p.size() && j + 1 < g.size()) ++out.boundaries.correct;
        if (p_start == g_start) ++out.tokens.correct;
        p_start = p[i++];
        g_start = g[j++];
      } else if (p[i] < g[j]) {
        p_start = p[i++];
      } else {
        g_start = g[j++];
      }
    }
    int start = 0;
    for (int end : p) {
      predicted_types.insert(type_key(symbols, start, end));
      start = end;
    }
    start = 0;
    for (int end : g) {
      gold_types.insert(type_key(symbols, start, end));
      start = end;
    }
  }
  // The types are gathered over all utterances, so a word counts once here however often it
  // occurs.
  out.lexicon.predicted = static_cast<long>(predicted_types.size());
  out.lexicon.gold = static_cast<long>(gold_types.size());
  for (const std::string& type : predicted_types) out.lexicon.correct += gold_types.count(type);
  return out;
}

std::vector<int> every_symbol_a_word(int n) {
  std::vector<int> ends;
  for (int i = 1; i <= n; ++i) ends.push_back(i);
  return ends;
}

// An empty utterance has no word; an end of 0 would be counted as a token.
std::vector<int> one_word(int n) {
  if (n == 0) return {};
  return {n};
}

counts score_brackets(const std::vector<int>& lengths,
                      const std::vector<std::vector<span>>& predicted,
                      const std::vector<std::vector<span>>& gold) {
  counts out;
  for (std::size_t u = 0; u < lengths.size() && u < predicted.size() && u < gold.size(); ++u) {
    const auto p = bracket_set(lengths[u], predicted[u]);
    const auto g = bracket_set(lengths[u], gold[u]);
    out.predicted += static_cast<long>(p.size());
    out.gold += static_cast<long>(g.size());
    // Both sets hold a span once, so each predicted bracket adds 0 or 1.
    for (std::uint64_t s : p) out.correct += g.count(s);
  }
  return out;
}

// For n = 4 this gives {1, 4} and {2, 4}; {0, 4} and {3, 4} are not made, since bracket_set would
// drop them. Below 3 symbols there are none.
std::vector<span> right_branching(int n) {
  std::vector<span> spans;
  for (int i = 1; i + 2 <= n; ++i) spans.push_back({i, n});
  return spans;
}

// Each item needs at least one gold class, because its first one is the default label below.
std::optional<class_scores> score_classes(const std::vector<class_item>& items) {
  if (items.empty()) return std::nullopt;
  // The mapping: for each predicted class, the gold class most of its
  // words hold.
  std::unordered_map<std::pair<long, long>, long, pair_hash> holding;
  for (const class_item& item : items) {
    // A word with several gold classes votes for each of them.
    for (long g : item.gold) ++holding[{item.predicted, g}];
  }
  struct best {
    long gold = 0;
    long count = 0;
  };
  std::unordered_map<long, best> mapped;
  for (const auto& [pair, n] : holding) {
    auto [it, added] = mapped.try_emplace(pair.first, best{pair.second, n});
    // A tie goes to the smaller gold index, so the mapping does not depend on the order in which
    // the unordered map is walked.
    if (!added &&
        (n > it->second.count || (n == it->second.count && pair.second < it->second.gold)))
      it->second = {pair.second, n};
  }
  // Each word's one gold label, and the table of labels against classes.
  class_scores out;
  out.words = static_cast<long>(items.size());
  std::unordered_map<std::pair<long, long>, long, pair_hash> table;
  std::unordered_map<long, long> per_predicted;
  std::unordered_map<long, long> per_gold;
  long right = 0;
  for (const class_item& item : items) {
    const long m = mapped.at(item.predicted).gold;
    // A word takes the mapped class if it holds it, else its first: gold {2, 5} is labelled 5 when
    // m is 5, but 2 when m is 1.
    long label = item.gold.front();
    for (long g : item.gold) {
      if (g == m) label = m;
    }
    right += label == m;
    out.several += item.gold.size() > 1;
    ++table[{item.predicted, label}];
    ++per_predicted[item.predicted];
    ++per_gold[label];
  }
  out.predicted_classes = static_cast<long>(per_predicted.size());
  // Counts the classes used as labels, not every class the words hold.
  out.gold_classes = static_cast<long>(per_gold.size());
  const double n = static_cast<double>(out.words);
  out.many_to_one = static_cast<double>(right) / n;
  std::unordered_map<long, long> largest_gold;       // per predicted class
  std::unordered_map<long, long> largest_predicted;  // per gold class
  double h_gold_given_predicted = 0;
  double h_predicted_given_gold = 0;
  for (const auto& [pair, count] : table) {
    long& a = largest_gold[pair.first];
    if (count > a) a = count;
    long& b = largest_predicted[pair.second];
    if (count > b) b = count;
    const double c = static_cast<double>(count);
    // Conditional entropy, summed cell by cell. A cell exists only once a word is counted in it,
    // so the logarithm is finite.
    h_gold_given_predicted -= c / n * std::log(c / static_cast<double>(per_predicted[pair.first]));
    h_predicted_given_gold -= c / n * std::log(c / static_cast<double>(per_gold[pair.second]));
  }
  long sum = 0;
  // If one predicted class has labels split 3 and 1 and another has 2 alike, purity is (3 + 2) /
  // 6, about 0.833.
  for (const auto& [k, count] : largest_gold) sum += count;
  out.purity = static_cast<double>(sum) / n;
  sum = 0;
  for (const auto& [k, count] : largest_predicted) sum += count;
  out.inverse_purity = static_cast<double>(sum) / n;
  const double h_gold = entropy(per_gold, n);
  const double h_predicted = entropy(per_predicted, n);
  // With a single label the entropy is 0 and there is nothing to divide by; the score is then set
  // to 1. The same holds for completeness with a single predicted class.
  out.homogeneity = h_gold == 0 ? 1.0 : 1.0 - h_gold_given_predicted / h_gold;
  out.completeness = h_predicted == 0 ? 1.0 : 1.0 - h_predicted_given_gold / h_predicted;
  const double hc = out.homogeneity + out.completeness;
  out.v_measure = hc == 0 ? 0.0 : 2 * out.homogeneity * out.completeness / hc;
  return out;
}

// Works on its own copy and changes only the predicted class, numbering the words from 0. With one
// word per class, score_classes gives a many_to_one and a homogeneity of 1, so completeness is
// where this baseline can lose.
std::vector<class_item> one_class_per_word(std::vector<class_item> items) {
  long next = 0;
  for (class_item& item : items) item.predicted = next++;
  return items;
}

}  // namespace eval
