// Checks of the corpus as written, before the run, that warn of what makes
// the coded form of patterns useless: a class that patterns refer to, as in
// < %D >, but that no Old pattern belongs to can never be matched; a
// pattern whose brackets do not pair, as (< %N 0 j o h n), is not coded.
// They change nothing of the run.
#ifndef NOVRIC_INPUT_CORPUS_CHECKS_H_
#define NOVRIC_INPUT_CORPUS_CHECKS_H_

class group;

// Warns on standard error, once per class, of each class named in a
// reference (a "<" after a pattern's first symbol, one or more names that
// begin with "%", and a ">") that no pattern of Old belongs to (an Old
// pattern belongs to the classes named after its opening "<"). Changes
// nothing.
void warn_of_classes_without_members(group* New, group* Old);

// Warns on standard error of each pattern of New and of Old that holds a
// different number of "<" and ">" symbols. Changes nothing.
void warn_of_unpaired_brackets(group* New, group* Old);

#endif  // NOVRIC_INPUT_CORPUS_CHECKS_H_
