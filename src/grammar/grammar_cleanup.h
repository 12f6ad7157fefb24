// Cleaning up a final grammar's copy: context code symbols that no pattern
// of the grammar uses as contents are removed, and the code symbols get
// short names, numbered in the byte order of their old names.
#ifndef NOVRIC_GRAMMAR_GRAMMAR_CLEANUP_H_
#define NOVRIC_GRAMMAR_GRAMMAR_CLEANUP_H_

class grammar;

// Removes from g's patterns each context code symbol declared after an
// opening bracket that no pattern of g holds as a contents CCS (the first
// declaration of it in each pattern), recomputes the sizes and prints g.
void remove_unused_context_code_symbols(grammar* g);

// Renames g's context code symbols "%1", "%2", ... and its discrimination
// symbols "1", "2", ..., each in the byte order of the old names, and
// prints g.
void rename_code_symbols(grammar* g);

#endif  // NOVRIC_GRAMMAR_GRAMMAR_CLEANUP_H_
