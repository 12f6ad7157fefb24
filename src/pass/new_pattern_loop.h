// The loop over New patterns: each New pattern in turn is searched in
// windows of cycles. In learning mode its stored copy joins Old and the best
// alignments are printed and handed to learning; in re-parsing mode only
// full alignments are kept. Afterwards the alignments move to
// finished_alignments.
#ifndef NOVRIC_PASS_NEW_PATTERN_LOOP_H_
#define NOVRIC_PASS_NEW_PATTERN_LOOP_H_

#include "search/parse_mode.h"

class group;
class sequence;

// Parses every New pattern in the given mode, calling after_each (when not
// null) after the windows of each: the re-parse counts there what the
// pattern's full alignments use.
void parse_new_patterns(parse_mode mode, void (*after_each)() = nullptr);

#endif  // NOVRIC_PASS_NEW_PATTERN_LOOP_H_
