// The printing primitives every subsystem uses to write patterns into the
// report: the line-wrapping writer and the pattern and symbol listings.
//
// Print modes (the argument of print(), passed on to the children) say
// whose frequency is shown as "*n" when it is not 1: 0 nobody's,
// 1 sequences', 2 groups', 3 sequences', groups' and symbols'.
#ifndef NOVRIC_MODEL_PRINTING_H_
#define NOVRIC_MODEL_PRINTING_H_

#include <cstdio>

class sequence;
class tree_element;

// Writes text to out, first breaking the line when the text would bring the
// shared column count past 75. With continue_line false the count starts
// again from 0.
void write_wrapped(FILE* out, const char* text, bool continue_line);

// Writes "*" and the frequency through write_wrapped().
void write_frequency(FILE* out, int frequency);

// Writes the object in the given mode on a line of its own, then a blank
// line, and flushes the report.
void print_pattern_line(tree_element* object, int mode);

// Lists the pattern's symbols, two to a line, with position, bit cost, type
// and status.
void print_symbol_list(sequence* pattern);

#endif  // NOVRIC_MODEL_PRINTING_H_
