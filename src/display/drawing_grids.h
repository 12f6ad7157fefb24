// The working store of the horizontal alignment drawing: two grids of 50
// lines (the characters drawn and a mask of the cells reserved by matched
// columns) and one placement record per row. The driver allocates the grids
// once; every drawing clears what it uses and stays inside them. Under lifted
// limits a drawing of more rows than they hold first grows them, and they
// keep that size for the drawings after it.
#ifndef NOVRIC_DISPLAY_DRAWING_GRIDS_H_
#define NOVRIC_DISPLAY_DRAWING_GRIDS_H_

#include <vector>

#include "base/table_limits.h"
#include "display/drawing_options.h"
#include "display/row_walk.h"

// Lines in each grid, and entries in write_al_rows, as allocated.
constexpr int DRAWING_GRID_ROWS = 50;
// Cells past a line's length: the "..." of a cut-off row starts at most at
// the line's last cell, and the blank after the dots is read when the
// drawing is cut into sections.
constexpr int DRAWING_GRID_SLACK = 4;

// How far the drawing has got with one row.
struct drawing_row : row_walk {
  int next_free_column = 0;  // first cell the row may write next
  bool finished = false;     // the row's last symbol has been placed
};

struct display_state {
  // The drawings' parameters, given when the grids are allocated.
  drawing_options options;
  // Line 2r holds the text of row r, line 2r + 1 the connector line below
  // it. Each line has line_length + DRAWING_GRID_SLACK cells.
  std::vector<std::vector<char>> write_al_chars;
  // Line r holds 'x' in the cells a matched column reserves while row r has
  // no symbol in it. Same size as write_al_chars.
  std::vector<std::vector<char>> write_al_mask;
  // As many entries as each grid has lines; a drawing of d rows uses the
  // first d.
  std::vector<drawing_row> write_al_rows;
  // The usable length of a line: options.WRITE_AL_CHARS_LENGTH, or 0 when
  // that is negative.
  int line_length = 0;
  // The limits the grids were made under: lifted, a drawing may need more
  // lines than the grids hold, and they grow for it (fit_drawing_grids). The
  // vertical drawing reads them too, for the length of its lines.
  table_limits limits;
};

extern display_state g_display;

// Takes the drawings' options and allocates both grids for lines of
// WRITE_AL_CHARS_LENGTH characters (a length below 0 is taken as 0), line by
// line, each chars line before its mask line, under the given limits.
void allocate_drawing_grids(const drawing_options& options,
                            const table_limits& limits = table_limits());

// Makes the grids hold a drawing of rows rows: at least 2 * rows lines in
// each grid and as many entries in write_al_rows, new lines of the same
// length and blank. Nothing shrinks, and grids that hold enough are left as
// they are.
void fit_drawing_grids(int rows);

// Releases both grids.
void release_drawing_grids();

#endif  // NOVRIC_DISPLAY_DRAWING_GRIDS_H_
