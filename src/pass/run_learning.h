// The learning run: one learning pass, the clean-up of the grammars it
// leaves, and the statistics of the run.
#ifndef NOVRIC_PASS_RUN_LEARNING_H_
#define NOVRIC_PASS_RUN_LEARNING_H_

#include "grammar/form_grammars.h"
#include "pass/learning_pass.h"

// Runs the learning pass as set up, reports when it produced no grammar,
// and writes the STATISTICS block. Answers how the beam of grammars ended.
// The setup's record, when there is one, gets the outcome, the best
// grammar with its alignments (before they are released) and its cleaned
// copy.
grammar_outcome run_learning(const learning_setup& setup);

#endif  // NOVRIC_PASS_RUN_LEARNING_H_
