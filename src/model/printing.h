// The printing primitives every subsystem uses to write patterns into the
// report: the line-wrapping writer and the pattern and symbol listings.
// The print modes are in model/print_mode.h.
#ifndef NOVRIC_MODEL_PRINTING_H_
#define NOVRIC_MODEL_PRINTING_H_

#include <cstdio>
#include <string>
#include <vector>

#include "model/print_mode.h"

class sequence;
class tree_element;

// Writes text to out, first breaking the line when the text would bring the
// shared column count past 75.
void write_wrapped(FILE* out, const char* text);

// Starts the column count of write_wrapped() again from 0; writes nothing.
void start_wrapped_line();

// Writes "*" and the frequency through write_wrapped().
void write_frequency(FILE* out, int frequency);

// Writes the object in the given mode on a line of its own, then a blank
// line, and flushes the report.
void print_pattern_line(tree_element* object, print_mode mode);

// The text print_pattern_line(pattern, mode) writes, blank line included,
// for a pattern or alignment whose children are all symbols; writes nothing
// and leaves the shared column count and the pattern's cursor alone.
std::string pattern_line_text(sequence* pattern, print_mode mode);
// The same text appended to out.
void add_pattern_line_text(std::string& out, sequence* pattern, print_mode mode);
// The text print_pattern_line() writes in print mode 1 of a pattern or
// alignment of the given frequency whose symbols bear the given names, in
// order, appended to out.
void add_line_text_of_names(std::string& out, const std::vector<const char*>& names, int frequency);

// Lists the pattern's symbols, two to a line, with position, bit cost, type
// and status.
void print_symbol_list(sequence* pattern);

// "(t h e b i g b r ...)": the pattern's names as messages on standard
// error show it, the first eight and " ..." when there are more.
std::string pattern_start(sequence* pattern);

#endif  // NOVRIC_MODEL_PRINTING_H_
