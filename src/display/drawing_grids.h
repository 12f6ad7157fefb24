// The working store of the alignment drawings: two grids of 50 lines, the
// characters drawn and a mask of the places taken. The driver allocates them
// once; every drawing stays inside them.
#ifndef NOVRIC_DISPLAY_DRAWING_GRIDS_H_
#define NOVRIC_DISPLAY_DRAWING_GRIDS_H_

#include <vector>

// Lines in each grid.
constexpr int DRAWING_GRID_ROWS = 50;
// Room past a line's length for the "..." that marks a cut-off row and its
// terminating zero.
constexpr int DRAWING_GRID_SLACK = 4;

struct display_state {
  // Each line holds WRITE_AL_CHARS_LENGTH characters plus the slack.
  std::vector<std::vector<char>> write_al_chars;
  std::vector<std::vector<char>> write_al_mask;
  // The usable length of a line: WRITE_AL_CHARS_LENGTH, or 0 when that is
  // negative.
  int line_length = 0;
};

extern display_state g_display;

// Allocates both grids for lines of the given length (a length below 0 is
// taken as 0).
void allocate_drawing_grids(int length);

// Releases both grids.
void release_drawing_grids();

#endif  // NOVRIC_DISPLAY_DRAWING_GRIDS_H_
