// Checks of the corpus as written, before the run, that warn of what makes
// the coded form of patterns useless: a class that patterns refer to, as in
// < %D >, but that no Old pattern belongs to can never be matched; a
// pattern whose brackets do not pair, as (< %N 0 j o h n), is not coded;
// code symbols that the marking of ID symbols makes contents leave the
// lexicon uncoded. They change nothing of the run.
#ifndef NOVRIC_INPUT_CORPUS_CHECKS_H_
#define NOVRIC_INPUT_CORPUS_CHECKS_H_

#include <vector>

class group;

// Where the patterns of the corpus text stand in the corpus file.
struct corpus_lines {
  // The line each pattern opens on, in text order: New's, then Old's.
  const std::vector<long>& pattern_lines;
  // True when the lines are counted from the text's start, after the key.
  bool after_key;
};

// Warns on standard error, once per class, of each class named in a
// reference (a "<" after a pattern's first symbol, one or more names that
// begin with "%", and a ">") that no pattern of Old belongs to (an Old
// pattern belongs to the classes named after its opening "<"). Changes
// nothing.
void warn_of_classes_without_members(group* New, group* Old);

// Warns on standard error of each pattern of New and of Old that holds a
// different number of "<" and ">" symbols. Changes nothing.
void warn_of_unpaired_brackets(group* New, group* Old);

// Warns on standard error of code symbols of Old, written in the coded form
// (< %CLASS NUMBER contents >), that will be contents symbols. Without a
// '!' in the corpus: each Old pattern whose shortest prefix no other
// pattern shares ends before its class names and number (a class with a
// single member, a rule alone in its class). With one: the Old patterns
// whose class names or number carry no '!'. Changes nothing.
void warn_of_lexicon_mistakes(group* New, group* Old, bool id_marks_in_corpus,
                              const corpus_lines& lines);

#endif  // NOVRIC_INPUT_CORPUS_CHECKS_H_
