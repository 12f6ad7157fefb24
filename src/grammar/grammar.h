// grammar: a set of Old patterns that, with one full alignment per New
// pattern, explains the corpus; scored by G (its size) plus E (the cost of
// encoding the New patterns with it).
#ifndef NOVRIC_GRAMMAR_GRAMMAR_H_
#define NOVRIC_GRAMMAR_GRAMMAR_H_

#include <memory>
#include <vector>

#include "model/group.h"

class sequence;

class grammar : public tree_element {
 public:
  // G, E and score 0, the next grammar ID, a new empty group of patterns.
  grammar();
  // The same frequency and scores, a new ID, and a new group referring to
  // the same patterns in the same order.
  grammar(const grammar& source);

  double G = 0.0;
  double E = 0.0;
  double score = 0.0;
  int ID = 0;
  // References to Old patterns, without duplicates.
  std::unique_ptr<reference_group> patterns;
  // The full alignment that encodes each New pattern the grammar explains,
  // in the order of New, from where the beam last started; references to
  // alignments of the re-parse, which outlive the grammar only until they
  // are released.
  std::vector<sequence*> alignments;
};

#endif  // NOVRIC_GRAMMAR_GRAMMAR_H_
