// The key: a table pairing full symbol names with short abbreviations for
// the alignment drawings. It is read from the KEY section of the corpus file
// or, when that section is empty, generated from the corpus's symbol names.
#ifndef NOVRIC_INPUT_KEY_H_
#define NOVRIC_INPUT_KEY_H_

#include <string>

#include "base/table_limits.h"
#include "model/symbol_key.h"

class tree_element;

// Reads the KEY section from the corpus file (g_run.corpus_file): skips the
// words before "KEY", then reads pairs of an abbreviation and a name word
// (the name is the part before its first "," or ".") up to "END_KEY". Leaves
// the file just after END_KEY, at the white space that ended it. Returns
// the entries read; every error is fatal, a key of more entries than the
// key_entries table holds unless the limits are lifted.
symbol_key read_key(const table_limits& limits = table_limits());

// A key made from the distinct symbol names of the corpus root, in
// ascending byte order: names beginning with a digit are their own
// abbreviation, "#name" gets "#" and the abbreviation of name when name is
// in the key, every other name gets make_abbreviation(). Fatal when no
// unique abbreviation can be formed, and when the names are more than the
// key_entries or sorted_names table holds (unless the limits are lifted).
symbol_key make_letter_abbreviations(tree_element* corpus,
                                     const table_limits& limits = table_limits());

// An abbreviation of name that differs from the abbreviations of the
// entries 0 to n - 1 of key (entries without one are passed over): the first and
// last characters, grown from both ends by one non-vowel at a time. Writes
// name to the report and fails with "Non-unique abbreviation" when the two
// ends meet first.
std::string make_abbreviation(const symbol_key& key, const std::string& name, int n);

// Writes "KEY", one line "abbreviation name" per entry of key and "END KEY"
// to the report file.
void print_key(const symbol_key& key);

#endif  // NOVRIC_INPUT_KEY_H_
