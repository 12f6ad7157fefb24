// The classes of the run, held in g_objects.classes, which owns them.
// Patterns and alignments that open with a bracket followed by context code
// symbols are filed in the class of each of those symbols.
#ifndef NOVRIC_MODEL_CLASSES_H_
#define NOVRIC_MODEL_CLASSES_H_

class class_object;
class sequence;

// When x's first symbol is an LB, files x in the class of each CCS that
// follows it, up to the first symbol that is not a CCS, making the classes
// that do not exist yet. Patterns go to a class's patterns, alignments to
// its alignments, each at most once.
void assign_to_classes(sequence* x);

// Takes alignment x out of the alignments of every class it is filed in
// (before x is destroyed).
void unfile_alignment(sequence* x);

// Files every New pattern, then every Old pattern, and lists the classes,
// or writes "There are no classes in Old" when there are none.
void set_up_classes();

// sort_classes(), then "CURRENT SET OF CLASSES:" and every class.
void sort_and_list_classes();

// The first class whose name equals name byte for byte, or null.
class_object* find_class(const char* name);

// True when some class's name reads as number (class_object::name_number).
bool class_number_taken(long number);

// The class named by x's second symbol when x opens with an LB followed by a
// CCS, or null.
class_object* class_reference_of(sequence* x);

#endif  // NOVRIC_MODEL_CLASSES_H_
