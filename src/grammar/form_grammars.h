// Forming grammars: a beam over the New patterns, in order. Each grammar
// that survived the previous New pattern is extended by each of the best
// full alignments of the next one; the cheapest (G + E) survive, at most
// GRAMMAR_LIMIT. The naive grammar (every New pattern stored whole) is
// summed alongside, and the plot file gets one line per New pattern.
#ifndef NOVRIC_GRAMMAR_FORM_GRAMMARS_H_
#define NOVRIC_GRAMMAR_FORM_GRAMMARS_H_

#include <vector>

class grammar;
class sequence;

// What the beam of grammars ended with, for the closing lines of the run on
// standard error. New patterns are counted from 1 in the order of New.
struct grammar_outcome {
  int new_patterns = 0;          // New patterns in the corpus
  std::vector<int> unexplained;  // New patterns without a full alignment
  // New patterns whose candidates were all discarded (GRAMMAR_LIMIT or a
  // score beyond bound), so that the beam started again after them.
  std::vector<int> discarded;
  bool has_best = false;  // a best grammar survived the last New pattern
  // The New patterns the best grammar explains: the beam started again at
  // first_explained and ran to last_explained without a break.
  int first_explained = 0;
  int last_explained = 0;
  double best_score = 0.0;   // G + E of the best grammar
  double naive_score = 0.0;  // G + E of the naive grammar of the same patterns
  // Purges of the hit structure in the re-parse of each New pattern, in
  // order (entry 0 for New pattern 1); empty when the re-parse did not run.
  std::vector<long> purges;
};

// Forms the grammars from the sorted full_alignments_from_parsing into
// final_grammars, writes the plot file and lists the final set. Answers how
// the beam ended.
grammar_outcome form_grammars();

// Sets g's G to the sum of TC over its patterns.
void compute_g(grammar* g);

// Writes g's ID, G, E and score, then each of its patterns.
void print_grammar(grammar* g);

#endif  // NOVRIC_GRAMMAR_FORM_GRAMMARS_H_
