#include "display/drawing_grids.h"

display_state g_display;

void allocate_drawing_grids(int length) {
  g_display.line_length = length > 0 ? length : 0;
  const auto size = static_cast<std::size_t>(g_display.line_length + DRAWING_GRID_SLACK);
  g_display.write_al_chars.assign(DRAWING_GRID_ROWS, std::vector<char>(size, ' '));
  g_display.write_al_mask.assign(DRAWING_GRID_ROWS, std::vector<char>(size, ' '));
}

void release_drawing_grids() { g_display = display_state(); }
