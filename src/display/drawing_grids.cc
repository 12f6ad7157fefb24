#include "display/drawing_grids.h"

#include <cstddef>

display_state g_display;

void allocate_drawing_grids(int length, const table_limits& limits) {
  g_display.limits = limits;
  g_display.line_length = length > 0 ? length : 0;
  const auto size = static_cast<std::size_t>(g_display.line_length + DRAWING_GRID_SLACK);
  g_display.write_al_chars.clear();
  g_display.write_al_mask.clear();
  for (int line = 0; line < DRAWING_GRID_ROWS; ++line) {
    g_display.write_al_chars.emplace_back(size, ' ');
    g_display.write_al_mask.emplace_back(size, ' ');
  }
}

void release_drawing_grids() { g_display = display_state(); }
