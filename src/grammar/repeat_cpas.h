// The learning run: one learning pass, the clean-up of the grammars it
// leaves, and the statistics of the run.
#ifndef NOVRIC_GRAMMAR_REPEAT_CPAS_H_
#define NOVRIC_GRAMMAR_REPEAT_CPAS_H_

// Runs the learning pass as pass 1, reports when it produced no grammar,
// and writes the STATISTICS block.
void repeat_cpas();

#endif  // NOVRIC_GRAMMAR_REPEAT_CPAS_H_
