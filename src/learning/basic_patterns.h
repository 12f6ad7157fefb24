// Basic patterns: an unmatched stretch of the New or the Old pattern of an
// alignment becomes a pattern of Old of its own, with identification symbols
// and a class; a stretch cut from the New pattern is also aligned with it.
#ifndef NOVRIC_LEARNING_BASIC_PATTERNS_H_
#define NOVRIC_LEARNING_BASIC_PATTERNS_H_

class class_object;
class sequence;
class sequence_with_class;
class symbol;

// The basic pattern for the stretch of p from first to last: a copy of its
// symbols, as contents, up to the first ID symbol, filed in current_class
// (a new class when it is null) and added to Old; or the Old pattern that
// already has those contents, filed in the same way. Null when the stretch
// runs backwards or copies nothing, and when it is only a bracketed
// reference to a class, which then becomes current_class. The class the
// pattern was filed in becomes current_class: the extraction of an
// alignment carries it from one unmatched stretch to the next. Reports what
// it made.
sequence* make_basic_pattern(sequence* p, symbol* first, symbol* last,
                             class_object*& current_class);

// Aligns basic pattern b with the New stretch that begins at from: a
// two-row sub-alignment whose contents columns match b's contents with the
// New symbols in order. Appends it to created_alignments and its code to
// created_codes, reports it and returns it.
sequence_with_class* make_basic_alignment(sequence* b, symbol* from);

#endif  // NOVRIC_LEARNING_BASIC_PATTERNS_H_
