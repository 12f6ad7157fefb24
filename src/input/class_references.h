// A check of the corpus as written, before the run: a class that patterns
// refer to, as in < %D >, but that no Old pattern belongs to can never be
// matched, and learning then makes nothing of the references.
#ifndef NOVRIC_INPUT_CLASS_REFERENCES_H_
#define NOVRIC_INPUT_CLASS_REFERENCES_H_

class group;

// Warns on standard error, once per class, of each class named in a
// reference (a "<" after a pattern's first symbol, one or more names that
// begin with "%", and a ">") that no pattern of Old belongs to (an Old
// pattern belongs to the classes named after its opening "<"). Changes
// nothing.
void warn_of_classes_without_members(group* New, group* Old);

#endif  // NOVRIC_INPUT_CLASS_REFERENCES_H_
