// The vertical drawing of an alignment: each row of the alignment is a field
// of text side by side with the others, each matched column is one line on
// which the matched symbols stand joined by dashes, and a row's own symbols
// are written on lines of their own before the matched line that follows
// them. Names are written as they are.
#ifndef NOVRIC_DISPLAY_VERTICAL_DRAWING_H_
#define NOVRIC_DISPLAY_VERTICAL_DRAWING_H_

#include <cstdio>

class sequence;

// Draws alignment to out, ending with a blank line. Row r's field is as wide
// as the longest name of its pattern plus 3; fatal when the fields do not fit
// in a line of 98 characters (unless the limits the drawing grids were
// allocated with are lifted: then a line is as long as its fields make it),
// and when a matched column gives a blank line.
void write_alignment_vertical(sequence* alignment, FILE* out);

#endif  // NOVRIC_DISPLAY_VERTICAL_DRAWING_H_
