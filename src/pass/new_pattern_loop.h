// The loop over New patterns: each New pattern in turn is searched in
// windows of cycles. In learning mode its stored copy joins Old and the best
// alignments are printed and handed to learning; in re-parsing mode only
// full alignments are kept. Afterwards the alignments move to
// finished_alignments; in learning mode what the pattern's learning is done
// with is then released (pass/finished_learning.h).
#ifndef NOVRIC_PASS_NEW_PATTERN_LOOP_H_
#define NOVRIC_PASS_NEW_PATTERN_LOOP_H_

#include <vector>

#include "base/table_limits.h"
#include "model/parameters.h"
#include "search/parse_mode.h"

class group;
class sequence;

// What the loop itself reads of the run's parameters, and the limits of
// learning's tables.
struct pass_options {
  int EXTRACTION_LIMIT = 0;    // best alignments handed to learning (at least 1)
  bool PROBABILITIES = false;  // compute the probabilities of the best alignments
  table_limits limits;
};

// The loop's share of the parameters, with the limits.
pass_options pass_options_of(const parameter_values& p, const table_limits& limits);

// Parses every New pattern in the given mode, calling after_each (when not
// null) after the windows of each: the re-parse counts there what the
// pattern's full alignments use. Answers, for each New pattern in order,
// how often its search purged the hit structure.
std::vector<long> parse_new_patterns(parse_mode mode, const pass_options& options,
                                     void (*after_each)() = nullptr);

#endif  // NOVRIC_PASS_NEW_PATTERN_LOOP_H_
