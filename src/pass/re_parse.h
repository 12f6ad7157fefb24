// Re-parsing: every New pattern is parsed again against Old as learning left
// it, and the full alignments found give each Old pattern and each symbol
// type of Old its new frequency (the largest use in one alignment, summed
// over the New patterns). The costs follow from the new frequencies; the
// full alignments are coded, sorted and listed, and grammars are formed.
#ifndef NOVRIC_PASS_RE_PARSE_H_
#define NOVRIC_PASS_RE_PARSE_H_

#include "grammar/form_grammars.h"
#include "pass/new_pattern_loop.h"

class sequence;

// The whole re-parse, from "RE-PARSING OF PATTERNS IN NEW" to the final set
// of grammars. Answers how the beam of grammars ended.
grammar_outcome re_parse(const pass_options& options);

// count_full_alignments(), then the listing of the counts (left out under
// --brief).
void count_patterns_and_symbol_types();

#endif  // NOVRIC_PASS_RE_PARSE_H_
