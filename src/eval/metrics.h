// The scores of a predicted structure against a gold one: precision,
// recall and F-score of word segmentation (boundaries, word tokens and the
// lexicon of word types, as Brent 1999 scores them), of unlabelled
// brackets, and the scores of a clustering of words into classes
// (many-to-one accuracy, V-measure, purity, inverse purity). Pure
// functions of plain values, each linear in the size of its input (hash
// tables for the types and class pairs).
#ifndef NOVRIC_EVAL_METRICS_H_
#define NOVRIC_EVAL_METRICS_H_

#include <optional>
#include <string>
#include <vector>

namespace eval {

// Counts of predicted, gold and correct items, and the figures they give.
// A figure whose denominator is 0 is undefined (nullopt): precision when
// nothing is predicted, recall when the gold has nothing; the F-score is
// undefined when either is, 0 when both are 0, else their harmonic mean.
struct counts {
  long predicted = 0;
  long gold = 0;
  long correct = 0;
  std::optional<double> precision() const;
  std::optional<double> recall() const;
  std::optional<double> f_score() const;
};

// One utterance (a New pattern) cut into words: its symbols and the end of
// each word (positions from 0, ascending, the last one the number of
// symbols). An utterance of no symbols has no words.
struct segmented {
  std::vector<std::string> symbols;
  std::vector<int> ends;
};

struct segmentation_counts {
  counts boundaries;  // word boundaries inside the utterances, edges left out
  counts tokens;      // words whose both edges and extent are the gold's
  counts lexicon;     // distinct word types (symbol sequences) over all utterances
};

// Scores predicted[i] against gold[i]; both lists are the same utterances
// (the same symbols) in the same order.
segmentation_counts score_segmentation(const std::vector<segmented>& predicted,
                                       const std::vector<segmented>& gold);

// The two baselines' cuts of an utterance of n symbols: every symbol a
// word, and the whole utterance one word.
std::vector<int> every_symbol_a_word(int n);
std::vector<int> one_word(int n);

// A span of symbols, start to end - 1.
struct span {
  int start = 0;
  int end = 0;
  bool operator==(const span&) const = default;
};

// Unlabelled brackets of utterances of the given lengths: the spans of two
// or more symbols that are not the whole utterance, each counted once per
// utterance however often it is given.
counts score_brackets(const std::vector<int>& lengths,
                      const std::vector<std::vector<span>>& predicted,
                      const std::vector<std::vector<span>>& gold);

// The right-branching brackets of n symbols: (s1 (s2 (... (sn-1 sn)))),
// the spans from each position after the first to the end.
std::vector<span> right_branching(int n);

// A word to cluster: its predicted class (any number; equal numbers are
// one class) and its gold classes (numbers, at least one; a word of
// several counts as right in any of them).
struct class_item {
  long predicted = 0;
  std::vector<long> gold;
};

// The scores of a clustering. Each predicted class is mapped to the gold
// class most of its words hold (the smallest number among equals); a
// word's gold class is then the mapped one when it holds it, else its
// first. Over those labels: many-to-one accuracy (the words whose class
// maps to their gold class), purity (the same figure: each predicted
// class counted by its largest gold class), inverse purity (each gold
// class counted by its largest predicted class), and V-measure, the
// harmonic mean of homogeneity 1 - H(gold|predicted)/H(gold) and
// completeness 1 - H(predicted|gold)/H(predicted) (each 1 when its
// denominator entropy is 0; V is 0 when both are 0). Empty when there is
// no word.
struct class_scores {
  long words = 0;
  long predicted_classes = 0;
  long gold_classes = 0;   // the gold classes the words' labels use
  long several = 0;        // words of more than one gold class
  double many_to_one = 0;  // fractions, from 0 to 1
  double purity = 0;
  double inverse_purity = 0;
  double homogeneity = 0;
  double completeness = 0;
  double v_measure = 0;
};
std::optional<class_scores> score_classes(const std::vector<class_item>& items);

// The baseline of one class per word: the items with a predicted class of
// their own each.
std::vector<class_item> one_class_per_word(std::vector<class_item> items);

}  // namespace eval

#endif  // NOVRIC_EVAL_METRICS_H_
