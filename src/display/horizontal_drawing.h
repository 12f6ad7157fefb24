// The horizontal drawing of an alignment: one line of text per row, the
// symbols of each matched column stacked above each other and joined by
// vertical bars, every other symbol placed as an own symbol of its row in the
// gaps its row leaves. The drawing is laid out in the grids of
// display/drawing_grids.h and printed in sections, each cut at a column that
// is blank in every line.
#ifndef NOVRIC_DISPLAY_HORIZONTAL_DRAWING_H_
#define NOVRIC_DISPLAY_HORIZONTAL_DRAWING_H_

#include <cstdio>

class sequence;

// Draws alignment to out and flushes out. A row whose text would reach the
// end of a grid line is cut off and ends in "...". Each section is at most
// section_width characters wide, row numbers included; with a
// sections_per_page n above 0, every n-th separator between sections is the
// line "\newpage" instead of a blank line. Fatal, before anything is laid
// out, for more than 25 rows, 200 columns or more, no column, no row, or
// grids that are not allocated; after the layout and before anything is
// printed, for more than 20 rows or a section width that leaves fewer than
// 10 cells; while printing, when a section holds no column blank in every
// line. Under lifted limits (those the grids were allocated with) any number
// of rows and columns is drawn: the grids grow for the rows, and the row
// numbers take as many places as the highest has digits (one up to 10 rows,
// two up to 100, three up to 1000, ...); a section must still leave 10
// cells beside them.
void write_alignment(sequence* alignment, FILE* out, int section_width, int sections_per_page);

#endif  // NOVRIC_DISPLAY_HORIZONTAL_DRAWING_H_
