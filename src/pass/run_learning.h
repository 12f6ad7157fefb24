// The learning run: one learning pass, the clean-up of the grammars it
// leaves, and the statistics of the run.
#ifndef NOVRIC_PASS_RUN_LEARNING_H_
#define NOVRIC_PASS_RUN_LEARNING_H_

#include "base/table_limits.h"
#include "grammar/form_grammars.h"

// Runs the learning pass as pass 1 with the tables at the given limits,
// reports when it produced no grammar, and writes the STATISTICS block.
// Answers how the beam of grammars ended.
grammar_outcome run_learning(const table_limits& limits);

#endif  // NOVRIC_PASS_RUN_LEARNING_H_
