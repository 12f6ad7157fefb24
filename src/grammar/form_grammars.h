// Forming grammars: a beam over the New patterns, in order. Each grammar
// that survived the previous New pattern is extended by each of the best
// full alignments of the next one; the cheapest (G + E) survive, at most
// GRAMMAR_LIMIT. The naive grammar (every New pattern stored whole) is
// summed alongside, and the plot file gets one line per New pattern.
#ifndef NOVRIC_GRAMMAR_FORM_GRAMMARS_H_
#define NOVRIC_GRAMMAR_FORM_GRAMMARS_H_

class grammar;
class sequence;

// Forms the grammars from the sorted full_alignments_from_parsing into
// final_grammars, writes the plot file and lists the final set.
void form_grammars();

// Sets g's G to the sum of TC over its patterns.
void compute_g(grammar* g);

// Writes g's ID, G, E and score, then each of its patterns.
void print_grammar(grammar* g);

#endif  // NOVRIC_GRAMMAR_FORM_GRAMMARS_H_
