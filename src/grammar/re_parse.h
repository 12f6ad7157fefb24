// Re-parsing: every New pattern is parsed again against Old as learning left
// it, and the full alignments found give each Old pattern and each symbol
// type of Old its new frequency (the largest use in one alignment, summed
// over the New patterns). The costs follow from the new frequencies; the
// full alignments are coded, sorted and listed, and grammars are formed.
#ifndef NOVRIC_GRAMMAR_RE_PARSE_H_
#define NOVRIC_GRAMMAR_RE_PARSE_H_

class sequence;

// The whole re-parse, from "RE-PARSING OF PATTERNS IN NEW" to the final set
// of grammars.
void re_parse();

// count_full_alignments(), then the listing of the counts.
void count_patterns_and_symbol_types();

// Counts the rows of the full alignments of current_new_pattern (its
// weeded current_alignments_from_parsing, which must all be full), appends
// them to full_alignments_from_parsing, and adds to each count's total its
// largest use in one of them. Writes nothing.
void count_full_alignments();

// Codes every full alignment from its refreshed column costs, sorts them by
// CD and lists them and the Old patterns they use.
void list_full_alignments();

// Gives each column of alignment the frequency and bit cost of the symbol of
// its first Old row (from row 1 on) that holds one.
void refresh_column_costs(sequence* alignment);

#endif  // NOVRIC_GRAMMAR_RE_PARSE_H_
